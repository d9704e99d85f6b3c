/*
 * Plays inner_ times_ times in sequence. advance() feeds it the frame time and starts it again
 * after each finished run, while runsDone_ counts the runs and tells stop() whether one is still
 * open.
 */
#include "engine/Repeat.h"

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return action ? adoptAutoreleased(new Repeat(action, times)) : nullptr;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * float(times)), inner_(action), times_(times) {
    inner_->retain();
}

Repeat::~Repeat() { inner_->release(); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    runsDone_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

float Repeat::advance(float dt) {
    addElapsed(dt);
    float remaining = dt;
    while (runsDone_ < times_) {
        // A negative result means this run needs more frames; otherwise it is the time the run
        // left unused. With runs of 1 s, a step of 2.5 s finishes two and gives 0.5 s to the
        // third.
        float leftover = inner_->advance(remaining);
        if (leftover < 0) return -1;
        inner_->stop();
        ++runsDone_;
        remaining = leftover;
        if (runsDone_ < times_) inner_->startWithTarget(getTarget());
    }
    return remaining;
}

void Repeat::stop() {
    if (runsDone_ < times_) inner_->stop();
    ActionInterval::stop();
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back, times_) : nullptr;
}
