/*
 * Turns the touch events passed to handleTouch into highlight state, a look update and a callback,
 * and clips the drawing of children when asked. The highlight also decides whether a lifted finger
 * counts as a press.
 */
#include "engine/Widget.h"

#include "engine/Renderer.h"

Widget* Widget::create() {
    auto* widget = new Widget();
    widget->autorelease();
    return widget;
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // A press under way loses its highlight, so an Ended that follows directly is reported as
    // Canceled.
    if (!enabled) highlighted_ = false;
    onLookChanged();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    onLookChanged();
}

bool Widget::hitTest(Vec2 worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    // All four edges count as inside: at width 100, both x = 0 and x = 100 hit.
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void Widget::handleTouch(TouchEventType type, Vec2 worldPoint) {
    TouchEventType reported = type;
    switch (type) {
        case TouchEventType::Began:
            touchBegan_ = worldPoint;
            highlighted_ = true;
            break;
        case TouchEventType::Moved:
            touchMoved_ = worldPoint;
            // Sliding off the widget drops the highlight and sliding back restores it, so the
            // press can still succeed.
            highlighted_ = hitTest(worldPoint);
            break;
        case TouchEventType::Ended:
            touchEnded_ = worldPoint;
            // Lifting the finger away from the widget is a change of mind, not a press.
            if (!highlighted_ || !hitTest(worldPoint)) reported = TouchEventType::Canceled;
            highlighted_ = false;
            break;
        case TouchEventType::Canceled:
            highlighted_ = false;
            break;
    }
    onLookChanged();
    if (!touchCallback_) return;
    // The callback may remove this widget (a dialog closing itself).
    retain();
    // Called through a copy, because the callback may set another listener and so destroy the
    // function that is running.
    TouchCallback callback = touchCallback_;
    callback(this, reported);
    release();
}

Color4B Widget::displayedTint() const { return Renderer::tint(getDisplayedColor(), getDisplayedOpacity()); }

void Widget::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!clipping_ || !isVisible()) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    // Needed for the clip rectangle only; Node::visit takes parentToWorld, as in the unclipped
    // case.
    AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    const Size& size = getContentSize();
    renderer.pushClip(toWorld.apply(Rect(0, 0, size.width, size.height)));
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

Widget* seekNodeByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    // A matching node that is no widget does not end the search: its children are still tried.
    if (root->getName() == name)
        if (auto* widget = dynamic_cast<Widget*>(root)) return widget;
    for (Node* child : root->getChildren())
        if (Widget* found = seekNodeByName(child, name)) return found;
    return nullptr;
}
