#pragma once

#include "engine/Action.h"

// The base of every timed action. Game code writes its own timed actions by deriving from it:
//   - pass the duration to the constructor;
//   - override startWithTarget (call the base first) to read the target's start state;
//   - override update(progress) to set the target for a progress in [0, 1];
//   - override stop (call the base last) when the target needs putting back;
//   - implement clone() (and reverse() when the action has one).
// Timing: elapsed time adds up the frame times; the action ends on the frame where elapsed
// reaches the duration (within a microsecond, so 30 frames of 1/60 s make exactly 0.5 s) and
// update(1) is always the last call.
class ActionInterval : public FiniteTimeAction {
public:
    // Rounding slack when comparing summed frame times with a duration.
    static constexpr double kTimeEpsilon = 1e-6;

    // The timing rule of every timed action, for clocks kept outside the action manager: adds dt to
    // elapsed and, once it has reached the duration (within kTimeEpsilon), returns the seconds left
    // over past it; negative while it runs. Inline: a crowd's bodies run it every frame.
    static float advanceTime(double& elapsed, float dt, float duration) {
        elapsed += dt;
        if (elapsed + kTimeEpsilon >= double(duration)) {
            const double left = elapsed - double(duration);
            return float(left > 0 ? left : 0.0);
        }
        return -1;
    }

    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    bool isDone() const override { return done_; }
    double getElapsed() const { return elapsed_; }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
    // For composite actions that drive their own parts but keep the elapsed time honest.
    void addElapsed(float dt) { elapsed_ += dt; }

private:
    double elapsed_ = 0;
    bool done_ = false;
};
