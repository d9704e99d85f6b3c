/*
 * Routes each finger's touch to one widget, chosen when the finger lands and remembered in
 * touches_ under the touch id. onTouchBegan picks the topmost reacting widget and the list around
 * it. While the finger moves, the touch stays with the widget or, after enough travel along the
 * list's axis, goes over to the list until it ends. Ended and cancelled touches both leave through
 * finish, which drops the references that kept widget and list alive meanwhile.
 */
#include "engine/UIGroup.h"

#include <cmath>

#include "engine/ListView.h"
#include "engine/Touch.h"

namespace {

// How far a finger moves inside a list before the list scrolls instead of pressing.
constexpr float kScrollThreshold = 8;

bool reacts(const Widget* widget) { return widget->isTouchEnabled() && widget->isEnabled(); }

// Children are drawn over their parent and later children over earlier ones, so the search runs
// backwards and the first reacting widget found is the one on top.
Widget* topmostAt(Node* node, Vec2 point) {
    if (!node->isVisible()) return nullptr;
    auto* widget = dynamic_cast<Widget*>(node);
    // A disabled widget shuts out its whole subtree. One that only has touch switched off is still
    // searched through, and is itself refused at the end.
    if (widget && !widget->isEnabled()) return nullptr;
    if (widget && widget->isClippingEnabled() && !widget->hitTest(point)) return nullptr;
    const auto& children = node->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Widget* found = topmostAt(*it, point)) return found;
    return widget && reacts(widget) && widget->hitTest(point) ? widget : nullptr;
}

// The walk starts at the widget itself, so a touch on a list's bare area has that list as both
// target and list. With nested lists the innermost reacting one wins.
ListView* enclosingList(Widget* widget) {
    for (Node* node = widget; node; node = node->getParent())
        if (auto* list = dynamic_cast<ListView*>(node); list && reacts(list)) return list;
    return nullptr;
}

}  // namespace

UIGroup* UIGroup::create() {
    auto* group = new UIGroup();
    group->autorelease();
    group->init();
    return group;
}

bool UIGroup::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void UIGroup::setFocusNavigation(bool enabled) { setKeypadEnabled(enabled); }

bool UIGroup::onKeyPressed(KeyCode key) { return isVisible() && focus_.handleKey(key); }

void UIGroup::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    Layer::visit(renderer, parentToWorld);
    // Drawn after the layer's own visit, so the focus frame lies over the widgets.
    if (isVisible() && isFocusNavigation()) focus_.drawFrame(renderer);
}

UIGroup::~UIGroup() {
    // Touches still in progress hold references that finish would have dropped.
    for (auto& [id, state] : touches_) {
        state.target->release();
        if (state.list) state.list->release();
    }
}

void UIGroup::addWidget(Widget* widget) { addChild(widget); }

// The group's own visibility is not looked at here; onTouchBegan checks it beforehand.
Widget* UIGroup::findTouchTarget(Vec2 worldPoint) {
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Widget* found = topmostAt(*it, worldPoint)) return found;
    return nullptr;
}

bool UIGroup::onTouchBegan(Touch* touch) {
    // An id already tracked is refused: overwriting its entry would lose the references it holds.
    if (!isVisible() || touches_.count(touch->getId())) return false;
    focus_.hide();
    Widget* target = findTouchTarget(touch->getLocation());
    if (!target) return false;
    TouchState state{target, enclosingList(target), false};
    // References and entry are in place before the widget hears Began, as its callback may remove
    // it from the tree.
    target->retain();
    if (state.list) state.list->retain();
    touches_[touch->getId()] = state;
    target->handleTouch(Widget::TouchEventType::Began, touch->getLocation());
    return true;
}

void UIGroup::onTouchMoved(Touch* touch) {
    auto found = touches_.find(touch->getId());
    if (found == touches_.end()) return;
    TouchState& state = found->second;
    if (state.list && !state.scrolling) {
        // Measured from the start point, so slow drags add up. In a vertical list a travel of (20,
        // 5) still presses, while (0, -8) scrolls.
        Vec2 travel = touch->getLocation() - touch->getStartLocation();
        bool vertical = state.list->getDirection() == ListView::Direction::Vertical;
        if (std::fabs(vertical ? travel.y : travel.x) >= kScrollThreshold) {
            state.scrolling = true;
            state.target->handleTouch(Widget::TouchEventType::Canceled, touch->getLocation());
            // The list gets the whole travel so far, catching up with the finger. Returning here
            // keeps the latest delta from being applied twice.
            state.list->scrollByDrag(travel);
            return;
        }
    }
    if (state.scrolling) {
        state.list->scrollByDrag(touch->getDelta());
    } else {
        state.target->handleTouch(Widget::TouchEventType::Moved, touch->getLocation());
    }
}

void UIGroup::onTouchEnded(Touch* touch) { finish(touch->getId(), Widget::TouchEventType::Ended, touch->getLocation()); }

void UIGroup::onTouchCancelled(Touch* touch) {
    finish(touch->getId(), Widget::TouchEventType::Canceled, touch->getLocation());
}

void UIGroup::finish(int touchId, Widget::TouchEventType type, Vec2 point) {
    auto found = touches_.find(touchId);
    if (found == touches_.end()) return;
    // Copied and erased first, so the callback finds the touch already gone; the references
    // outlast the callback.
    TouchState state = found->second;
    touches_.erase(found);
    // After a scroll the pressed widget has already heard Canceled.
    if (!state.scrolling) state.target->handleTouch(type, point);
    state.target->release();
    if (state.list) state.list->release();
}
