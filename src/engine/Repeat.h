#pragma once

#include "engine/ActionInterval.h"

// Runs an action a number of times in a row; each run starts where the last one left the target
// and takes over the time left over from it.
class Repeat : public ActionInterval {
public:
    // nullptr when there is nothing to run (runAction and sequences skip a nullptr).
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    void stop() override;
    bool isDone() const override { return runsDone_ >= times_; }
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    FiniteTimeAction* inner_;
    unsigned times_;
    unsigned runsDone_ = 0;
};
