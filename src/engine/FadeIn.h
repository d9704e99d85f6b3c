/*
 * A FadeTo whose end is fixed at 255, so a clone needs only the duration.
 */
#pragma once

#include "engine/FadeTo.h"

// Fades to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(getDuration()); }
    FadeTo* reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};
