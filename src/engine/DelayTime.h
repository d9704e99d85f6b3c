/*
 * Carries nothing but its duration, so clone and reverse both return a new wait of equal length.
 */
#pragma once

#include "engine/ActionInterval.h"

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override { return create(getDuration()); }
    DelayTime* reverse() const override { return create(getDuration()); }

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};
