/*
 * Keeps a sorted handler list and a map of touches in progress. A touch that begins is offered
 * down the list and collects claimants; later phases go to those claimants alone. Callbacks may
 * call back in here, so a depth counter guards the lists: while it is above zero, removals only
 * set flags and additions wait in a pending list. The outermost call brings it back to zero and
 * finishDispatch() applies the changes.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

void TouchDispatcher::insertSorted(const Entry& entry) {
    // The sequence breaks ties: between two entries of priority 0 with sequences 1 and 3, one with
    // sequence 2 lands in the middle.
    auto position = std::upper_bound(handlers_.begin(), handlers_.end(), entry, [](const Entry& a, const Entry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.sequence < b.sequence;
    });
    handlers_.insert(position, entry);
}

void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallowsTouches) {
    // Entries flagged as removed don't count as present, so a handler removed in a callback can be
    // added again in the same round.
    if (!handler || hasHandler(handler)) return;
    Entry entry{handler, priority, swallowsTouches, nextSequence_++, false};
    if (dispatchDepth_ > 0) pendingHandlers_.push_back(entry);
    else insertSorted(entry);
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    if (!handler) return;
    // Flagged rather than erased, since a round further up the stack may be walking this list by
    // index.
    for (Entry& entry : handlers_)
        if (entry.handler == handler) entry.removed = true;
    for (Entry& entry : pendingHandlers_)
        if (entry.handler == handler) entry.removed = true;
    // A handler that goes hears nothing more of the touches it claimed.
    for (auto& [id, active] : touches_)
        std::replace(active.claimants.begin(), active.claimants.end(), handler, static_cast<TouchHandler*>(nullptr));
    if (dispatchDepth_ == 0) finishDispatch();
}

void TouchDispatcher::removeAllHandlers() {
    for (Entry& entry : handlers_) entry.removed = true;
    for (Entry& entry : pendingHandlers_) entry.removed = true;
    for (auto& [id, active] : touches_) std::fill(active.claimants.begin(), active.claimants.end(), nullptr);
    if (dispatchDepth_ == 0) finishDispatch();
}

// Looks at the sorted list only: a handler still pending takes no part in the current round.
bool TouchDispatcher::isLive(const TouchHandler* handler) const {
    for (const Entry& entry : handlers_)
        if (entry.handler == handler && !entry.removed) return true;
    return false;
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const {
    if (isLive(handler)) return true;
    for (const Entry& entry : pendingHandlers_)
        if (entry.handler == handler && !entry.removed) return true;
    return false;
}

void TouchDispatcher::setPriority(TouchHandler* handler, int priority) {
    for (auto* list : {&handlers_, &pendingHandlers_}) {
        for (Entry& entry : *list) {
            if (entry.handler != handler || entry.removed) continue;
            // The copy keeps its sequence, so among equal priorities the handler still ranks by
            // when it was registered.
            Entry moved = entry;
            moved.priority = priority;
            entry.removed = true;
            pendingHandlers_.push_back(moved);
            if (dispatchDepth_ == 0) finishDispatch();
            // Leaves at once: the calls above may have moved or erased the entries this loop
            // refers to.
            return;
        }
    }
}

void TouchDispatcher::handleTouch(int touchId, Vec2 location, TouchPhase phase) {
    ++dispatchDepth_;
    if (phase == TouchPhase::Began) {
        // Only new touches are held back while dispatching is off; those in progress still move
        // and end.
        if (dispatchEvents_) beginTouch(touchId, location);
    } else {
        auto found = touches_.find(touchId);
        // Events for an unknown id are dropped, as are those for a touch that is over but not yet
        // erased.
        if (found != touches_.end() && !found->second.over) {
            found->second.touch.moveTo(location);
            if (phase == TouchPhase::Moved) deliver(found->second, phase);
            else endTouch(found->second, phase);
        }
    }
    if (--dispatchDepth_ == 0) finishDispatch();
}

void TouchDispatcher::endTouch(ActiveTouch& active, TouchPhase phase) {
    // Marked first: a handler that cancels every touch from inside its callback must not reach it twice.
    active.over = true;
    deliver(active, phase);
}

void TouchDispatcher::beginTouch(int touchId, Vec2 location) {
    // A second "began" for an id still down means its end was lost: cancel the old one first.
    auto stale = touches_.find(touchId);
    if (stale != touches_.end()) {
        if (!stale->second.over) endTouch(stale->second, TouchPhase::Cancelled);
        // Overwritten in place, so the try_emplace below finds this slot and inserts nothing.
        stale->second = ActiveTouch{Touch(touchId, location), {}};
    }
    auto [slot, inserted] = touches_.try_emplace(touchId, ActiveTouch{Touch(touchId, location), {}});
    ActiveTouch& active = slot->second;
    // Handlers added during the round sit in the pending list and touches are only erased once the
    // round is over, so neither list changes under us here.
    for (size_t i = 0; i < handlers_.size() && !active.over; ++i) {
        // A copy taken before the callback, so its removed flag may be out of date afterwards;
        // isLive() is asked again for that reason.
        Entry entry = handlers_[i];
        if (entry.removed) continue;
        if (!entry.handler->onTouchBegan(&active.touch)) continue;
        if (!isLive(entry.handler) || active.over) continue;  // it claimed and went, or all touches were cancelled
        active.claimants.push_back(entry.handler);
        // If a swallowing handler at priority -1 claims, one at 0 is never asked. Without
        // swallowing, both may claim the same touch.
        if (entry.swallows) break;
    }
    // Nobody wanted it, so its later events are ignored and it doesn't count as active.
    if (active.claimants.empty()) active.over = true;
}

void TouchDispatcher::deliver(ActiveTouch& active, TouchPhase phase) {
    for (size_t i = 0; i < active.claimants.size(); ++i) {
        TouchHandler* handler = active.claimants[i];
        // Removed handlers leave a null in their place instead of shortening the list, which keeps
        // the index valid while callbacks remove handlers.
        if (!handler || !isLive(handler)) continue;
        switch (phase) {
            case TouchPhase::Moved: handler->onTouchMoved(&active.touch); break;
            case TouchPhase::Ended: handler->onTouchEnded(&active.touch); break;
            case TouchPhase::Cancelled: handler->onTouchCancelled(&active.touch); break;
            case TouchPhase::Began: break;
        }
    }
}

void TouchDispatcher::cancelAllTouches() {
    // Raised so that a handler removed in a callback cannot trigger finishDispatch(), which would
    // erase from the map being walked.
    ++dispatchDepth_;
    for (auto& [id, active] : touches_)
        if (!active.over) endTouch(active, TouchPhase::Cancelled);
    if (--dispatchDepth_ == 0) finishDispatch();
}

size_t TouchDispatcher::getActiveTouchCount() const {
    return size_t(std::count_if(touches_.begin(), touches_.end(), [](const auto& item) { return !item.second.over; }));
}

// Must run only at depth zero, as it erases and moves entries. Flagged handlers go before the
// pending ones are merged, so a handler whose priority changed ends up in the list once.
void TouchDispatcher::finishDispatch() {
    std::erase_if(touches_, [](const auto& item) { return item.second.over; });
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return e.removed; }),
                    handlers_.end());
    for (const Entry& entry : pendingHandlers_)
        if (!entry.removed) insertSorted(entry);
    pendingHandlers_.clear();
}
