/*
 * Moves the target's scale evenly from the values read at the start to the end scale, each axis on
 * its own.
 */
#include "engine/ScaleTo.h"

#include "engine/Node.h"

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return adoptAutoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    // Sets the end scale itself, since the sum below could miss it by a rounding error.
    if (progress >= 1) {
        getTarget()->setScale(endScaleX_, endScaleY_);
        return;
    }
    getTarget()->setScale(startScaleX_ + (endScaleX_ - startScaleX_) * progress,
                          startScaleY_ + (endScaleY_ - startScaleY_) * progress);
}
