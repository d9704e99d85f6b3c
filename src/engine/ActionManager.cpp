/*
 * Keeps one element per target, found through a map, with a slot for each action, and steps them
 * by index. Removing an action only blanks its slot and queues the element; compact() later erases
 * the blanks, takes emptied elements out of the list and the map, and releases their targets. This
 * split lets callbacks add and remove actions while update() walks the same vectors. Each filled
 * slot holds one reference to its action, and each element in use holds one to its target.
 */
#include "engine/ActionManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/Action.h"
#include "engine/Node.h"

ActionManager::~ActionManager() {
    for (Element* element : spareElements_) delete element;
    // Targets are left alone: the process is ending and the nodes may be gone already.
    for (Element* element : elements_) delete element;  // gaps are nullptr
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : found->second;
}

// The action's target alone proves nothing, because removeSlot() does not clear it; the slots have
// to be searched too.
bool ActionManager::isRunning(const Action* action) const {
    Element* element = action->getTarget() ? find(action->getTarget()) : nullptr;
    if (!element) return false;
    return std::any_of(element->slots.begin(), element->slots.end(),
                       [action](const Slot& slot) { return slot.action == action; });
}

// The paused argument counts only when the target gets a new element; a target that already has
// one keeps its present state.
Action* ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return nullptr;
    if (isRunning(action)) {
        std::fprintf(stderr, "an action already running was run again; running a copy\n");
        action = action->clone();
    }
    Element* element = find(target);
    if (!element) {
        if (spareElements_.empty()) {
            element = new Element();
            // Elements are reused for any target: room for a few actions at once, so that a reused
            // one rarely has to grow in the middle of a frame.
            element->slots.reserve(kSlotsPerTarget);
        } else {
            element = spareElements_.back();
            spareElements_.pop_back();
        }
        element->target = target;
        element->paused = paused;
        target->retain();
        element->index = elements_.size();
        elements_.push_back(element);
        if (spareEntries_.empty()) {
            byTarget_.emplace(target, element);
        } else {
            TargetMap::node_type entry = std::move(spareEntries_.back());
            spareEntries_.pop_back();
            entry.key() = target;
            entry.mapped() = element;
            byTarget_.insert(std::move(entry));
        }
    }
    action->retain();
    if (!updating_) {
        // Stop-then-run (a hit flash on every pellet) would otherwise pile up removed slots until
        // the next compaction and grow the vector mid-frame; outside update nothing walks the slots.
        auto& slots = element->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& slot) { return !slot.action; }),
                    slots.end());
    }
    // The serial holds back actions added during an update: one added in update 7 first steps in
    // update 8. One added between updates steps in the very next, since update() raises the number
    // first.
    element->slots.push_back({action, serial_});
    // Started here rather than on the first step, so the action sees the target as it is at the
    // time of this call.
    action->startWithTarget(target);
    return action;
}

// Blanks the slot before the release, which may destroy the action and run code that comes back
// here. The holed flag queues an element once however many slots it loses; queued twice, an
// emptied one would be dropped twice. The action's stop() is not called here: update() does that
// for actions that finish.
void ActionManager::removeSlot(Element& element, Slot& slot) {
    if (!slot.action) return;
    Action* action = slot.action;
    slot.action = nullptr;
    if (!element.holed) {
        element.holed = true;
        holed_.push_back(&element);
    }
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // An action that never had a target finds no element, as addAction() refuses a null target.
    Element* element = find(action->getTarget());
    if (!element) return;
    for (Slot& slot : element->slots) {
        if (slot.action == action) {
            removeSlot(*element, slot);
            return;
        }
    }
}

// Removes only the first match, in the order the actions were added; others with the same tag keep
// running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (Slot& slot : element->slots) {
        if (slot.action && slot.action->getTag() == tag) {
            removeSlot(*element, slot);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (Slot& slot : element->slots) removeSlot(*element, slot);
}

void ActionManager::removeAllActions() {
    for (Element* element : elements_)
        if (element)
            for (Slot& slot : element->slots) removeSlot(*element, slot);
    dropRemovedActions();
}

void ActionManager::dropRemovedActions() {
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (const Slot& slot : element->slots)
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return size_t(std::count_if(element->slots.begin(), element->slots.end(),
                                [](const Slot& slot) { return slot.action != nullptr; }));
}

// The paused flag lives in the element, so pausing a target without one does nothing and is not
// remembered for actions added later.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

std::set<Node*> ActionManager::pauseAllRunningActions() {
    std::set<Node*> paused;
    for (Element* element : elements_) {
        // Targets paused earlier stay out of the set, so passing it to resumeTargets() does not
        // wake them.
        if (!element || element->paused) continue;
        // An element may hold only blank slots until the next compaction; it counts as not
        // running.
        bool running = std::any_of(element->slots.begin(), element->slots.end(),
                                   [](const Slot& slot) { return slot.action != nullptr; });
        if (!running) continue;
        element->paused = true;
        paused.insert(element->target);
    }
    return paused;
}

void ActionManager::resumeTargets(const std::set<Node*>& targets) {
    for (Node* target : targets) resumeTarget(target);
}

void ActionManager::update(float dt) {
    ++serial_;
    updating_ = true;
    // Indexes, not iterators: callbacks may add targets and actions while we step.
    for (size_t i = 0; i < elements_.size(); ++i) {
        // Elements are separate heap objects and none is recycled during an update, so this
        // pointer stays good even if a callback makes elements_ grow.
        Element* element = elements_[i];
        if (!element) continue;
        // The paused flag is read again before each action, so a callback that pauses its target
        // also holds back that target's remaining actions.
        for (size_t j = 0; j < element->slots.size() && !element->paused; ++j) {
            Action* action = element->slots[j].action;
            if (!action || element->slots[j].serial == serial_) continue;
            action->retain();  // a callback may stop this very action while it steps
            action->step(dt);
            // Looked up again after the step, which may have added an action and moved the
            // vector's storage. The slot is blank if the action was removed meanwhile, and then
            // there is nothing left to finish.
            Slot& slot = element->slots[j];
            if (slot.action == action && action->isDone()) {
                action->stop();
                removeSlot(*element, slot);
            }
            action->release();
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (holed_.empty()) return;
    dropped_.clear();
    for (Element* element : holed_) {
        element->holed = false;
        auto& slots = element->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& slot) { return !slot.action; }),
                    slots.end());
        // An element that gained a new action since it lost one stays in use.
        if (slots.empty()) dropped_.push_back(element);
    }
    holed_.clear();
    if (dropped_.empty()) return;
    for (Element* element : dropped_) {
        elements_[element->index] = nullptr;
        spareEntries_.push_back(byTarget_.extract(element->target));
    }
    gaps_ += dropped_.size();
    // With 12 places, 2 gaps wait (8 < 12) and a third closes them all (12 >= 12).
    if (gaps_ * 4 >= elements_.size()) closeGaps();
    // Releasing may destroy a target, whose destructor asks us about itself: the books are
    // already straight by then.
    for (Element* element : dropped_) {
        Node* target = element->target;
        element->target = nullptr;
        element->paused = false;
        spareElements_.push_back(element);
        target->release();
    }
}

// Keeps the remaining elements in order, and so the order of stepping. The indexes must be
// renumbered, because compact() uses them to find the place to blank.
void ActionManager::closeGaps() {
    elements_.erase(std::remove(elements_.begin(), elements_.end(), nullptr), elements_.end());
    for (size_t i = 0; i < elements_.size(); ++i) elements_[i]->index = i;
    gaps_ = 0;
}

bool ActionManager::hasRunningActions() const {
    for (const Element* element : elements_) {
        if (!element || element->paused) continue;
        for (const Slot& slot : element->slots)
            if (slot.action != nullptr) return true;
    }
    return false;
}
