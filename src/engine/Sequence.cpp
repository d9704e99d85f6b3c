/*
 * Plays a list of actions one by one on a single target, each retained for the sequence's
 * lifetime. The total duration is the sum of the parts, while progress is kept as an index plus a
 * flag telling whether the part at that index was started. The advance method returns -1 while
 * running, or the unused time once the last part has ended.
 */
#include "engine/Sequence.h"

#include <algorithm>

namespace {
float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    for (const FiniteTimeAction* action : actions) total += action->getDuration();
    return total;
}
}  // namespace

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return adoptAutoreleased(new Sequence(action_list::withoutNulls(actions)));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(totalDuration(actions)), actions_(actions) {
    for (FiniteTimeAction* action : actions_) action->retain();
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// With parts of 0.5 and 1.0 and dt 0.7, the first leaves 0.2, which the second receives in the
// same call. An empty sequence returns dt untouched.
float Sequence::advance(float dt) {
    addElapsed(dt);
    float remaining = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            // Starting is put off until the part's turn, so it begins from the target as the
            // earlier parts left it.
            action->startWithTarget(getTarget());
            currentStarted_ = true;
        }
        float leftover = action->advance(remaining);
        if (leftover < 0) return -1;
        action->stop();
        ++current_;
        currentStarted_ = false;
        remaining = leftover;
    }
    return remaining;
}

void Sequence::stop() {
    // Only a started part is stopped here; finished ones were already stopped in advance.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(actions_.size());
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) return nullptr;  // an absolute part has no way back, so neither has the whole
        reversed.push_back(back);
    }
    return create(reversed);
}
