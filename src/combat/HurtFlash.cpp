#include "combat/HurtFlash.h"

#include <algorithm>

#include "engine/ActionInterval.h"

namespace {

constexpr float kRedSeconds = 0.02f;
constexpr float kBackSeconds = 0.01f;

// Moves a stage of the given length on by dt: the seconds left over once it has ended, negative
// while it lasts (the rule of a timed action, summed in double, a microsecond of slack).
float runStage(double& elapsed, float dt, float length) {
    elapsed += dt;
    if (elapsed + ActionInterval::kTimeEpsilon >= length) {
        return float(std::max(0.0, elapsed - length));
    }
    return -1;
}

}  // namespace

void HurtFlash::start() {
    stage = Stage::Due;
    elapsed = 0;
}

unsigned HurtFlash::advance(float dt) {
    if (held || stage == Stage::Over) {
        return 0;
    }
    unsigned asked = 0;
    float left = dt;
    if (stage == Stage::Due) {
        asked |= kTurnRed;
        stage = Stage::Red;
        elapsed = 0;
    }
    if (stage == Stage::Red) {
        left = runStage(elapsed, left, kRedSeconds);
        if (left < 0) {
            return asked;
        }
        asked |= kTurnBack;
        stage = Stage::Back;
        elapsed = 0;
    }
    if (runStage(elapsed, left, kBackSeconds) >= 0) {
        stage = Stage::Over;
    }
    return asked;
}
