/*
 * Runs several actions at once on one target, retaining them for its lifetime. Its duration is
 * that of the longest part, and starting it starts them all. Each advance gives the full dt to the
 * parts still running and returns -1 until none is left.
 */
#include "engine/Spawn.h"

#include <algorithm>

namespace {
float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (const FiniteTimeAction* action : actions) longest = std::max(longest, action->getDuration());
    return longest;
}
}  // namespace

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return adoptAutoreleased(new Spawn(action_list::withoutNulls(actions)));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(longestDuration(actions)), actions_(actions) {
    for (FiniteTimeAction* action : actions_) action->retain();
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = false;
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

float Spawn::advance(float dt) {
    // Once finished, further time passes straight through to the caller.
    if (done_) return dt;
    addElapsed(dt);
    bool allDone = true;
    for (FiniteTimeAction* action : actions_) {
        // A finished part was stopped when it ended, so it must not be advanced or stopped again.
        if (action->isDone()) continue;
        if (action->advance(dt) < 0) allDone = false;
        else action->stop();
    }
    if (!allDone) return -1;
    done_ = true;
    // The leftover is counted from the longest duration: 1.2 elapsed of 1.0 returns 0.2. Clamping
    // keeps rounding from giving a negative value, which would mean still running.
    return float(std::max(0.0, getElapsed() - getDuration()));
}

void Spawn::stop() {
    for (FiniteTimeAction* action : actions_)
        if (!action->isDone()) action->stop();
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(actions_.size());
    for (const FiniteTimeAction* action : actions_) {
        FiniteTimeAction* back = action->reverse();
        // One part without a reverse makes the whole group irreversible.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}
