#pragma once

#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

// Camera shake: every step puts the node at a random offset from where it stood when the action
// started, and the end puts it back there.
class Shake : public ActionInterval {
public:
    static Shake* create(float duration, float strengthX, float strengthY);
    // The same strength on both axes.
    static Shake* create(float duration, float strength);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Shake* clone() const override { return create(getDuration(), strengthX, strengthY); }

private:
    Shake(float duration, float strengthX, float strengthY)
        : ActionInterval(duration), strengthX(strengthX), strengthY(strengthY) {}

    float strengthX;
    float strengthY;
    Vec2 restingPosition;
};
