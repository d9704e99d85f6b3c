#include "engine/ActionInterval.h"

#include <algorithm>

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

float ActionInterval::advanceTime(double& elapsed, float dt, float duration) {
    elapsed += dt;
    if (elapsed + kTimeEpsilon >= double(duration)) {
        return float(std::max(0.0, elapsed - double(duration)));
    }
    return -1;
}

float ActionInterval::advance(float dt) {
    if (done_) return float(dt);
    const float left = advanceTime(elapsed_, dt, getDuration());
    if (left >= 0) {
        done_ = true;
        update(1.0f);
        return left;
    }
    update(float(elapsed_ / double(getDuration())));
    return -1;
}
