/*
 * Steps a hit's colour flash through its stages on time passed in by the owner, which calls start
 * and then applies the bits each advance returns.
 */
#include "combat/HurtFlash.h"

#include "engine/ActionInterval.h"

namespace {

constexpr float kRedSeconds = 0.02f;
constexpr float kBackSeconds = 0.01f;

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
        // The remainder carries into the next stage, so a first advance of 0.05 s returns both
        // bits and ends the flash.
        left = ActionInterval::advanceTime(elapsed, left, kRedSeconds);
        if (left < 0) {
            return asked;
        }
        asked |= kTurnBack;
        stage = Stage::Back;
        elapsed = 0;
    }
    if (ActionInterval::advanceTime(elapsed, left, kBackSeconds) >= 0) {
        stage = Stage::Over;
    }
    return asked;
}
