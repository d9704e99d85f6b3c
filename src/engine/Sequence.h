#pragma once

#include <vector>

#include "engine/ActionInterval.h"
#include "engine/ActionList.h"

// Runs its actions one after another. Time left over when one ends inside a frame goes to the
// next, and instant actions after a timed one happen in the frame it ends.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Sequence* create(Actions... actions) {
        return create(action_list::collect(actions...));
    }

    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    void stop() override;
    bool isDone() const override { return current_ >= actions_.size(); }
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    std::vector<FiniteTimeAction*> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};
