/*
 * Turns elapsed time into progress for update(), and hands back the time left over on the last
 * frame.
 */
#include "engine/ActionInterval.h"

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

float ActionInterval::advance(float dt) {
    if (done_) return float(dt);
    const float left = advanceTime(elapsed_, dt, getDuration());
    if (left >= 0) {
        done_ = true;
        update(1.0f);
        return left;
    }
    // A zero duration has already ended above, so this does not divide by zero.
    update(float(elapsed_ / double(getDuration())));
    return -1;
}
