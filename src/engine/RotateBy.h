/*
 * Interval action that turns its target relative to the angle found at the start; clone() and
 * reverse() build new actions from the duration and turn_.
 */
#pragma once

#include "engine/ActionInterval.h"

// Turns the target by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateBy* clone() const override { return create(getDuration(), turn_); }
    RotateBy* reverse() const override { return create(getDuration(), -turn_); }

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), turn_(degrees) {}
    float turn_;
    // Read again at each start, so a repeated turn goes on from where the last one ended.
    float startAngle_ = 0;
};
