#pragma once

#include "engine/Action.h"

// Runs an action again and again until stopped. An action of no duration runs once per frame.
class RepeatForever : public Action {
public:
    // nullptr when there is nothing to run (runAction and sequences skip a nullptr).
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    explicit RepeatForever(FiniteTimeAction* action);
    ~RepeatForever() override;

    FiniteTimeAction* inner_;
};
