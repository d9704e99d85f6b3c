/*
 * Declares an action group whose parts share the same start and time steps. Both factories end in
 * the vector version, and the private constructor keeps creation behind them.
 */
#pragma once

#include <vector>

#include "engine/ActionInterval.h"
#include "engine/ActionList.h"

// Runs its actions together; it ends when the longest has ended.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Spawn* create(Actions... actions) {
        return create(action_list::collect(actions...));
    }

    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    void stop() override;
    bool isDone() const override { return done_; }
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    std::vector<FiniteTimeAction*> actions_;
    // Set by advance when no part is running any more, cleared by startWithTarget for another run.
    bool done_ = false;
};
