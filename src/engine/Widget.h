#pragma once

#include <functional>

#include "engine/Node.h"

// The base of the UI widgets. Two separate switches decide whether a widget reacts: touch enabled
// (it takes touches at all) and enabled (a disabled widget shows its disabled look and ignores
// touches, and so does everything inside it). Bright is only a look: a dimmed widget still reacts.
// Touches reach widgets through a UIGroup.
class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Widget* create();

    // Began when pressed; Moved while the finger moves; Ended when it lifts over the widget;
    // Canceled when it lifts elsewhere or the touch is taken away (a list starts scrolling).
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    bool isHighlighted() const { return highlighted_; }

    // Children are cut off at the widget's content rectangle (panels, lists); it also keeps
    // touches outside the rectangle from the children.
    void setClippingEnabled(bool clipping) { clipping_ = clipping; }
    bool isClippingEnabled() const { return clipping_; }

    // True when the world point lies inside the content rectangle.
    virtual bool hitTest(Vec2 worldPoint) const;

    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }

    // The touch protocol, driven by the UIGroup, in world points.
    void handleTouch(TouchEventType type, Vec2 worldPoint);

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    Widget() = default;
    // The widget should show its pressed, dimmed or normal look.
    virtual void onLookChanged() {}
    // Normal, pressed or dimmed, after the switches.
    bool looksDimmed() const { return !bright_ || !enabled_; }
    Color4B displayedTint() const;

private:
    TouchCallback touchCallback_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool clipping_ = false;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
};

// Depth-first search: the node itself when its name matches, else each child in order. Only
// widgets are answered; nullptr when none matches.
Widget* seekNodeByName(Node* root, const std::string& name);
