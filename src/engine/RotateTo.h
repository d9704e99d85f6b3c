#pragma once

#include "engine/ActionInterval.h"

// Turns the target to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateTo* clone() const override { return create(getDuration(), endAngle_); }

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), endAngle_(degrees) {}
    float endAngle_;
    float startAngle_ = 0, turn_ = 0;
};
