#pragma once

#include "engine/Action.h"

// An action that happens at once, on its first step: update(1) then done. It passes the whole
// frame time on, so an instant inside a sequence takes no time.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    bool isDone() const override { return done_; }

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool done_ = false;
};
