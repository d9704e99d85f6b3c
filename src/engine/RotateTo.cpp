/*
 * Works out the shorter turn to endAngle_ at the start, then spreads it over the progress.
 */
#include "engine/RotateTo.h"

#include <cmath>

#include "engine/Node.h"

RotateTo* RotateTo::create(float duration, float degrees) { return adoptAutoreleased(new RotateTo(duration, degrees)); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the difference is -340; being below -180 it gains 360, so the target turns by
    // 20 and ends at 370.
    float turn = std::fmod(endAngle_ - startAngle_, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    turn_ = turn;
}

void RotateTo::update(float progress) {
    getTarget()->setRotation(progress >= 1 ? startAngle_ + turn_ : startAngle_ + turn_ * progress);
}
