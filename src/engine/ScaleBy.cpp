/*
 * Turns the factors into an end scale at each start and leaves the scaling itself to ScaleTo.
 */
#include "engine/ScaleBy.h"

#include "engine/Node.h"

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return adoptAutoreleased(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    // Must come first, as it reads the start scale used below: 2 with a factor of 1.5 ends at 3.
    ScaleTo::startWithTarget(target);
    setEndScale(startScaleX_ * factorX_, startScaleY_ * factorY_);
}

ScaleBy* ScaleBy::reverse() const {
    if (factorX_ == 0 || factorY_ == 0) return nullptr;  // nothing scales back from zero
    return create(getDuration(), 1 / factorX_, 1 / factorY_);
}
