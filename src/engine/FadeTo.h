#pragma once

#include <cstdint>

#include "engine/ActionInterval.h"

// Fades the target's opacity to a value (0 transparent .. 255 opaque).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    FadeTo* clone() const override { return create(getDuration(), endOpacity_); }

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), endOpacity_(opacity) {}

private:
    uint8_t endOpacity_;
    uint8_t startOpacity_ = 255;
};

// Fades to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(getDuration()); }
    FadeTo* reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(getDuration()); }
    FadeTo* reverse() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};
