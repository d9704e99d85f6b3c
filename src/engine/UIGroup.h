#pragma once

#include <string>
#include <unordered_map>

#include "engine/FocusNavigator.h"
#include "engine/Layer.h"
#include "engine/Widget.h"

class ListView;

// The layer that carries widgets (a loaded layout, a HUD) and hands them touches. A touch that
// begins on a reacting widget is claimed (and, as the layer swallows by default, kept from
// everything with a later priority); a touch on empty space passes through. While it is on the
// running scene its widgets can also be worked by keys and controllers (FocusNavigator): the newest
// group on screen hears the keys first.
class UIGroup : public Layer {
public:
    static UIGroup* create();
    bool init() override;

    void addWidget(Widget* widget);
    Widget* getWidgetByName(const std::string& name) { return seekNodeByName(this, name); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // The topmost reacting widget under the world point, or nullptr.
    Widget* findTouchTarget(Vec2 worldPoint);

    // On by default; a screen that gives the keys other meanings (a battle HUD) turns it off.
    void setFocusNavigation(bool enabled);
    bool isFocusNavigation() const { return isKeypadEnabled(); }
    FocusNavigator& getFocus() { return focus_; }
    bool onKeyPressed(KeyCode key) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    UIGroup() : focus_(this) {}
    ~UIGroup() override;

private:
    struct TouchState {
        Widget* target = nullptr;  // retained
        ListView* list = nullptr;  // retained; the list that may take the touch over
        bool scrolling = false;
    };
    void finish(int touchId, Widget::TouchEventType type, Vec2 point);

    std::unordered_map<int, TouchState> touches_;
    FocusNavigator focus_;
};
