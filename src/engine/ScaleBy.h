/*
 * Builds on ScaleTo, which moves the scale frame by frame, and adds the factors from which each
 * start works out the end scale.
 */
#pragma once

#include "engine/ScaleTo.h"

// Multiplies the target's scale by a factor.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override { return create(getDuration(), factorX_, factorY_); }
    ScaleBy* reverse() const override;

private:
    // startWithTarget() overwrites the 1, 1 given here, as the end scale depends on the target.
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, 1, 1), factorX_(factorX), factorY_(factorY) {}
    float factorX_, factorY_;
};
