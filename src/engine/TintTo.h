/*
 * Declares an interval action that holds its end colour from creation and learns its start colour
 * when it is given a target.
 */
#pragma once

#include <cstdint>

#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

// Tints the target's colour to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color) { return create(duration, color.r, color.g, color.b); }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    // The start colour is not carried over, because startWithTarget() reads it afresh from the
    // clone's own target.
    TintTo* clone() const override { return create(getDuration(), endColor_); }

private:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), endColor_(color) {}
    Color3B endColor_;
    Color3B startColor_;
};
