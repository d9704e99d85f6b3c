/*
 * Turns keys into focus moves and presses among the touch-enabled widgets under a root. The
 * candidates are collected afresh for each query, so a focused widget that gets hidden or disabled
 * gives way to a default button or to the first in reading order. handleKey tries the back keys
 * first, then press, Tab and the directions, and drawFrame outlines the result. The focused,
 * default and back widgets are retained, but the root is not, so it must outlive its use here.
 */
#include "engine/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/ListView.h"
#include "engine/Renderer.h"
#include "engine/Widget.h"

namespace {

struct DirectionKey {
    KeyCode key;
    Vec2 direction;
};
// y grows upwards, so Up is +1, in line with candidates putting the larger y first.
constexpr DirectionKey kDirectionKeys[] = {
    {KeyCode::Up, {0, 1}},     {KeyCode::Down, {0, -1}},    {KeyCode::Left, {-1, 0}},   {KeyCode::Right, {1, 0}},
    {KeyCode::NavUp, {0, 1}},  {KeyCode::NavDown, {0, -1}}, {KeyCode::NavLeft, {-1, 0}}, {KeyCode::NavRight, {1, 0}},
};

constexpr Color4B kFrameColor{255, 214, 40, 255};
constexpr float kFrameWidth = 3;
// Ahead at least a quarter of the way sideways: inside the cone of a direction.
constexpr float kConeRatio = 4;
// Widgets whose centres lie this close in height read as one row.
constexpr float kRowTolerance = 12;

// Hidden, disabled or clipped away anywhere up the tree: not on offer.
bool isOnScreen(const Widget* widget, const Node* root) {
    for (const Node* node = widget; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
        if (auto* ancestor = dynamic_cast<const Widget*>(node); ancestor && !ancestor->isEnabled()) return false;
        // The root's own state has been checked by now; what lies above it does not matter.
        if (node == root) return true;
    }
    // The top of the tree was reached without meeting root, so the widget is not under it.
    return false;
}

void collect(Node* node, Node* root, std::vector<Widget*>& out) {
    if (!node->isVisible()) return;
    auto* widget = dynamic_cast<Widget*>(node);
    // Returning here leaves out the whole subtree, as a disabled widget takes its children with
    // it.
    if (widget && !widget->isEnabled()) return;
    // A list takes drags, not presses: its items are the choices.
    if (widget && widget->isTouchEnabled() && dynamic_cast<ListView*>(widget) == nullptr &&
        isOnScreen(widget, root))
        out.push_back(widget);
    for (Node* child : node->getChildren()) collect(child, root, out);
}

Rect worldBounds(const Widget* widget) {
    Size size = widget->getContentSize();
    // World coordinates make widgets under different, moved or scaled parents comparable.
    return widget->getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

Vec2 centreOf(const Widget* widget) {
    Rect bounds = worldBounds(widget);
    return Vec2(bounds.minX() + bounds.size.width / 2, bounds.minY() + bounds.size.height / 2);
}

bool contains(const std::vector<Widget*>& list, const Widget* widget) {
    return std::find(list.begin(), list.end(), widget) != list.end();
}

}  // namespace

FocusNavigator::~FocusNavigator() {
    if (focused_) focused_->release();
    for (Widget* widget : defaults_) widget->release();
    for (Widget* widget : backs_) widget->release();
}

void FocusNavigator::keep(std::vector<Widget*>& list, const std::vector<Widget*>& widgets) {
    // The new widgets are retained before the old ones are released, so a widget in both lists
    // never loses its last reference in between.
    for (Widget* widget : widgets)
        if (widget) widget->retain();
    for (Widget* widget : list) widget->release();
    list.clear();
    for (Widget* widget : widgets)
        if (widget) list.push_back(widget);
}

std::vector<Widget*> FocusNavigator::candidates(Node* root) {
    std::vector<Widget*> found;
    if (root == nullptr) return found;
    collect(root, root, found);
    std::stable_sort(found.begin(), found.end(), [](const Widget* a, const Widget* b) {
        Vec2 pa = centreOf(a), pb = centreOf(b);
        if (std::fabs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return found;
}

// The order of list decides, not the reading order of reacting.
Widget* FocusNavigator::firstReacting(const std::vector<Widget*>& list, const std::vector<Widget*>& reacting) {
    for (Widget* widget : list)
        if (contains(reacting, widget)) return widget;
    return nullptr;
}

void FocusNavigator::setFocus(Widget* widget) {
    // Retaining first keeps the widget alive when it already has the focus.
    if (widget) widget->retain();
    if (focused_) focused_->release();
    focused_ = widget;
}

Widget* FocusNavigator::current() const {
    std::vector<Widget*> reacting = candidates(root_);
    if (focused_ && contains(reacting, focused_)) return focused_;
    Widget* settled = firstReacting(defaults_, reacting);
    // With no candidates, settled is nullptr and is returned as it is, so front() is never called
    // on an empty list.
    return settled || reacting.empty() ? settled : reacting.front();
}

Widget* FocusNavigator::focused() {
    Widget* settled = current();
    if (settled != focused_) setFocus(settled);
    return settled;
}

void FocusNavigator::press(Widget* widget) {
    if (widget == nullptr) return;
    // Taken once before the first event, so both land on the same point even if the press moves
    // the widget.
    Vec2 centre = centreOf(widget);
    widget->retain();  // the press may close the dialog that holds it
    widget->handleTouch(Widget::TouchEventType::Began, centre);
    widget->handleTouch(Widget::TouchEventType::Ended, centre);
    widget->release();
}

// The nearest widget ahead, sideways distance counting double so that a widget straight ahead wins
// over a closer one off to the side. Widgets within a wide cone come first (a button a few points
// lower in the same row is not "below"); the whole half-plane only when the cone is empty.
void FocusNavigator::move(Vec2 direction, const std::vector<Widget*>& reacting) {
    // This may first settle the focus on a default button, and the move then starts from there.
    Widget* from = focused();
    if (from == nullptr) return;
    Vec2 start = centreOf(from);
    Widget* best = nullptr;
    float bestScore = 0;
    bool bestInCone = false;
    for (Widget* widget : reacting) {
        if (widget == from) continue;
        Vec2 offset = centreOf(widget) - start;
        float ahead = offset.x * direction.x + offset.y * direction.y;
        // Widgets behind, level with or at most one unit ahead are no choice in this direction.
        if (ahead <= 1) continue;
        // The direction has length 1, so the dot product above is the distance ahead and this
        // cross product the distance to the side.
        float sideways = std::fabs(offset.x * direction.y - offset.y * direction.x);
        bool inCone = ahead * kConeRatio > sideways;
        // Going right, an offset of (100, 20) scores 100 + 2 * 20 = 140 and beats (30, 60), which
        // is closer but scores 150.
        float score = ahead + 2 * sideways;
        // A widget in the cone replaces one outside it whatever the scores: (10, 50) scores only
        // 110 but is outside, as 10 * 4 is not above 50, so (100, 20) still wins. On equal scores
        // the earlier one in reading order stays.
        if (best == nullptr || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
            best = widget;
            bestScore = score;
            bestInCone = inCone;
        }
    }
    if (best) setFocus(best);
}

bool FocusNavigator::isBackKey(KeyCode key) const {
    return key == KeyCode::Back || std::find(extraBackKeys_.begin(), extraBackKeys_.end(), key) != extraBackKeys_.end();
}

bool FocusNavigator::handleKey(KeyCode key) {
    std::vector<Widget*> reacting = candidates(root_);
    if (isBackKey(key)) {
        Widget* back = firstReacting(backs_, reacting);
        // The key is left to others, and the frame is not brought up.
        if (back == nullptr) return false;
        press(back);
        return true;
    }
    if (reacting.empty()) return false;
    bool wasShown = shown_;
    // Set before any press, because the press may run code that closes the dialog; no member is
    // touched after it.
    shown_ = true;
    if (key == KeyCode::Enter || key == KeyCode::Space) {
        // Unlike Tab and the arrows, this acts at once even when the frame was hidden.
        press(focused());
        return true;
    }
    if (key == KeyCode::Tab) {
        auto at = std::find(reacting.begin(), reacting.end(), focused());
        // After the last widget, Tab wraps round to the first.
        if (wasShown) setFocus(at == reacting.end() || at + 1 == reacting.end() ? reacting.front() : *(at + 1));
        return true;
    }
    for (const DirectionKey& entry : kDirectionKeys) {
        if (entry.key != key) continue;
        // The first key after the mouse only shows where the focus is.
        if (wasShown) move(entry.direction, reacting);
        return true;
    }
    // The key was not used here, so a hidden frame stays hidden.
    shown_ = wasShown;
    return false;
}

void FocusNavigator::drawFrame(Renderer& renderer) const {
    // current() and not focused(), which would settle the focus and so change state while drawing.
    Widget* shownWidget = shown_ ? current() : nullptr;
    if (shownWidget == nullptr) return;
    Rect box = worldBounds(shownWidget);
    float w = kFrameWidth;
    // The lower and upper strips include the corners and the side strips do not, so nothing
    // overlaps: a 100 x 40 box gets two strips of 106 x 3 and two of 3 x 40.
    const Rect sides[] = {
        Rect(box.minX() - w, box.minY() - w, box.size.width + 2 * w, w),
        Rect(box.minX() - w, box.maxY(), box.size.width + 2 * w, w),
        Rect(box.minX() - w, box.minY(), w, box.size.height),
        Rect(box.maxX(), box.minY(), w, box.size.height),
    };
    for (const Rect& side : sides) renderer.drawRect(nullptr, Rect(), side, AffineTransform::identity(), kFrameColor);
}
