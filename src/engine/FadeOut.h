/*
 * A FadeTo whose end is fixed at 0, so a clone needs only the duration.
 */
#pragma once

#include "engine/FadeTo.h"

// Fades to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(getDuration()); }
    FadeTo* reverse() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};
