#pragma once

#include <vector>

#include "engine/Panel.h"

// A clipped, scrollable column (or row) of widgets. Items stack from the top (or the left) in
// order, with a margin between them; dragging inside the list scrolls it once the finger has moved
// a few points, and the item that was pressed hears Canceled.
class ListView : public Panel {
public:
    enum class Direction { Vertical, Horizontal };

    static ListView* create();

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }

    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, size_t index);
    void removeItem(size_t index);
    void removeAllItems();
    const std::vector<Widget*>& getItems() const { return items_; }
    Widget* getItem(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    // Returns items_.size() when the widget is not an item.
    size_t getIndex(const Widget* item) const;

    // How far the content is scrolled from its start, in points; kept within the content.
    void setScrollOffset(float offset);
    float getScrollOffset() const { return scrollOffset_; }
    float getMaxScrollOffset() const;
    void jumpToTop() { setScrollOffset(0); }
    void jumpToBottom() { setScrollOffset(getMaxScrollOffset()); }
    // Scrolls by a drag of the finger (world delta).
    void scrollByDrag(Vec2 worldDelta);
    // Re-stacks the items (after an item changed its size).
    void refreshView();

    Widget* getInnerContainer() const { return container_; }
    void setContentSize(const Size& size) override;

protected:
    ListView();

private:
    Direction direction_ = Direction::Vertical;
    float margin_ = 0;
    float scrollOffset_ = 0;
    float contentLength_ = 0;
    Widget* container_ = nullptr;
    std::vector<Widget*> items_;  // the container's children hold the references
};
