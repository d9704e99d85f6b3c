#pragma once

#include "engine/ActionInterval.h"

// Switches the target off and on a number of times; leaves it as visible as it was.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned blinks);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Blink* clone() const override { return create(getDuration(), blinks_); }
    Blink* reverse() const override { return clone(); }

private:
    Blink(float duration, unsigned blinks) : ActionInterval(duration), blinks_(blinks > 0 ? blinks : 1) {}
    unsigned blinks_;
    bool originalVisible_ = true;
};
