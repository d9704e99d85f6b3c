/*
 * Moves the target's colour in a straight line, channel by channel, from what it was at the start
 * to the end colour.
 */
#include "engine/TintTo.h"

#include <cmath>

#include "engine/Node.h"

namespace {
uint8_t blend(uint8_t from, uint8_t to, float progress) {
    // Rounds to the nearest step: from 10 to 21 at 0.5 is 15.5, which becomes 16.
    return uint8_t(std::lround(float(from) + (float(to) - float(from)) * progress));
}
}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return adoptAutoreleased(new TintTo(duration, Color3B{red, green, blue}));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startColor_ = target->getColor();
}

void TintTo::update(float progress) {
    // The end colour is set as given, so overshoot cannot pass it.
    if (progress >= 1) {
        getTarget()->setColor(endColor_);
        return;
    }
    getTarget()->setColor({blend(startColor_.r, endColor_.r, progress), blend(startColor_.g, endColor_.g, progress),
                           blend(startColor_.b, endColor_.b, progress)});
}
