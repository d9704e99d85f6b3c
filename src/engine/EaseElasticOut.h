#pragma once

#include "engine/ActionInterval.h"

// Plays a simple timed action (move, scale, fade, ...) with an elastic overshoot at the end: the inner action's progress swings past 1
// and settles. The period sets the width of a swing (0.3 by default).
class EaseElasticOut : public ActionInterval {
public:
    // nullptr when there is nothing to run (runAction and sequences skip a nullptr).
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    EaseElasticOut* clone() const override;
    // The elastic curve for a progress in [0, 1].
    static float curve(float progress, float period);

private:
    EaseElasticOut(ActionInterval* action, float period);
    ~EaseElasticOut() override;
    ActionInterval* inner_;
    float period_;
};
