/*
 * Interpolates from the opacity the target has at the start, so startWithTarget must run before
 * update.
 */
#include "engine/FadeTo.h"

#include <cmath>

#include "engine/Node.h"

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return adoptAutoreleased(new FadeTo(duration, opacity)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startOpacity_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    float opacity = float(startOpacity_) + (float(endOpacity_) - float(startOpacity_)) * progress;
    // An easing may pass a progress above 1, which could leave 0..255; it is held at the end
    // value.
    getTarget()->setOpacity(progress >= 1 ? endOpacity_ : uint8_t(std::lround(opacity)));
}
