/*
 * Stacks widgets inside an inner container and scrolls by moving that container behind the clipped
 * view. Changes to the items, direction, margin or view size go through refreshView, which
 * measures the content, places the items and reapplies the scroll offset. The item vector gives
 * the order, while the container's child list keeps the items alive, so both must change together.
 */
#include "engine/ListView.h"

#include <algorithm>

ListView* ListView::create() {
    auto* list = new ListView();
    list->autorelease();
    return list;
}

ListView::ListView() {
    setClippingEnabled(true);
    setTouchEnabled(true);
    container_ = Widget::create();
    addChild(container_);
}

void ListView::setDirection(Direction direction) {
    direction_ = direction;
    refreshView();
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    refreshView();
}

void ListView::setContentSize(const Size& size) {
    Panel::setContentSize(size);
    // The container is null until the constructor has made it, and refreshView needs it.
    if (container_) refreshView();
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, items_.size()); }

// The item must not have a parent yet, as the container's reference is what keeps it alive.
void ListView::insertCustomItem(Widget* item, size_t index) {
    if (!item) return;
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + long(index), item);
    container_->addChild(item);
    refreshView();
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
    Widget* item = items_[index];
    // Erased before removeChild, which may release the last reference and destroy the item.
    items_.erase(items_.begin() + long(index));
    container_->removeChild(item);
    refreshView();
}

void ListView::removeAllItems() {
    items_.clear();
    container_->removeAllChildren();
    refreshView();
}

size_t ListView::getIndex(const Widget* item) const {
    return size_t(std::find(items_.begin(), items_.end(), item) - items_.begin());
}

float ListView::getMaxScrollOffset() const {
    float view = direction_ == Direction::Vertical ? getContentSize().height : getContentSize().width;
    // Content shorter than the view gives 0, so it cannot scroll; 300 points in a view of 200 give
    // 100.
    return std::max(0.f, contentLength_ - view);
}

void ListView::refreshView() {
    const Size& view = getContentSize();
    contentLength_ = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Size& size = items_[i]->getContentSize();
        contentLength_ += (direction_ == Direction::Vertical ? size.height : size.width) + (i > 0 ? margin_ : 0);
    }
    // Items are placed in container space by their lower-left corner, whatever their anchor.
    float cursor = 0;
    for (Widget* item : items_) {
        Size size(item->getContentSize().width * item->getScaleX(), item->getContentSize().height * item->getScaleY());
        Vec2 anchor = item->getAnchorPoint();
        // With a content length of 100, a first item 40 high gets y = 60, so its top touches the
        // content's top.
        Vec2 lowerLeft = direction_ == Direction::Vertical ? Vec2(0, contentLength_ - cursor - size.height)
                                                           : Vec2(cursor, 0);
        // In a row, items hang from the top edge of the view.
        if (direction_ == Direction::Horizontal) lowerLeft.y = view.height - size.height;
        item->setPosition(lowerLeft + Vec2(anchor.x * size.width, anchor.y * size.height));
        cursor += (direction_ == Direction::Vertical ? size.height : size.width) + margin_;
    }
    // The content may have shrunk, so the old offset is clamped again and the container moved to
    // match.
    setScrollOffset(scrollOffset_);
}

void ListView::setScrollOffset(float offset) {
    scrollOffset_ = std::clamp(offset, 0.f, getMaxScrollOffset());
    // A view of 200 with 300 of content puts the container at y = -100 for offset 0 and at y = 0
    // for offset 100.
    if (direction_ == Direction::Vertical) {
        // The content's top meets the view's top at offset 0.
        container_->setPosition(0, getContentSize().height - contentLength_ + scrollOffset_);
    } else {
        container_->setPosition(-scrollOffset_, 0);
    }
}

void ListView::scrollByDrag(Vec2 worldDelta) {
    AffineTransform toLocal = getWorldToNodeTransform();
    // Subtracting the transformed origin cancels the translation, leaving the drag turned and
    // scaled into the list's space.
    Vec2 local = toLocal.apply(worldDelta) - toLocal.apply(Vec2());
    setScrollOffset(scrollOffset_ + (direction_ == Direction::Vertical ? local.y : -local.x));
}
