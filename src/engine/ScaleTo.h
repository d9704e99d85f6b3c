/*
 * Interval action towards a given end scale, and the base for ScaleBy, which replaces that end
 * scale at each start.
 */
#pragma once

#include "engine/ActionInterval.h"

// Scales the target to a scale (one for both axes, or one each).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    ScaleTo* clone() const override { return create(getDuration(), endScaleX_, endScaleY_); }

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endScaleX_(scaleX), endScaleY_(scaleY) {}
    // Lets a subclass set the end scale once the target's own scale is known; clone() copies the
    // latest values.
    void setEndScale(float scaleX, float scaleY) { endScaleX_ = scaleX; endScaleY_ = scaleY; }
    // The target's scale once startWithTarget() has run; a subclass may derive its end scale from
    // it.
    float startScaleX_ = 1, startScaleY_ = 1;

private:
    float endScaleX_, endScaleY_;
};
