#include "engine/ActionInterval.h"

#include <algorithm>

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

float ActionInterval::advance(float dt) {
    if (done_) return float(dt);
    elapsed_ += dt;
    double duration = getDuration();
    if (elapsed_ + kTimeEpsilon >= duration) {
        done_ = true;
        update(1.0f);
        return float(std::max(0.0, elapsed_ - duration));
    }
    update(float(elapsed_ / duration));
    return -1;
}
