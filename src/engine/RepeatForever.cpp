/*
 * Drives inner_ straight from step(), starting it again at the end of each run and carrying the
 * unused frame time into the next.
 */
#include "engine/RepeatForever.h"

#include <cmath>

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return action ? adoptAutoreleased(new RepeatForever(action)) : nullptr;
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) { inner_->retain(); }

RepeatForever::~RepeatForever() { inner_->release(); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    float remaining = dt;
    // A run of no duration would loop without end inside one frame; it gets one run per frame.
    float duration = inner_->getDuration();
    // Caps the runs of one frame: a dt of 1.25 with a duration of 0.5 gives ceil(2.5) + 1 = 4
    // passes, one more than the three needed.
    long runsLeft = duration > 0 ? long(std::ceil(dt / duration)) + 1 : 1;
    while (runsLeft-- > 0) {
        float leftover = inner_->advance(remaining);
        if (leftover < 0) return;
        inner_->stop();
        // The restart comes before the check for time left, so inner_ is running between frames
        // and stop() can end it without asking.
        inner_->startWithTarget(getTarget());
        remaining = leftover;
        if (remaining <= 0) return;
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back) : nullptr;
}
