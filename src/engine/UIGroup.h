#pragma once

#include <string>
#include <unordered_map>

#include "engine/Layer.h"
#include "engine/Widget.h"

class ListView;

// The layer that carries widgets (a loaded layout, a HUD) and hands them touches. A touch that
// begins on a reacting widget is claimed (and, as the layer swallows by default, kept from
// everything with a later priority); a touch on empty space passes through.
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

protected:
    UIGroup() = default;
    ~UIGroup() override;

private:
    struct TouchState {
        Widget* target = nullptr;  // retained
        ListView* list = nullptr;  // retained; the list that may take the touch over
        bool scrolling = false;
    };
    void finish(int touchId, Widget::TouchEventType type, Vec2 point);

    std::unordered_map<int, TouchState> touches_;
};
