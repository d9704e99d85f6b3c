#pragma once

#include "engine/ActionInterval.h"

class LoadingBar;

// Runs a loading bar to a target percent. The start is the bar's percent when the action starts,
// except that a full bar starts again from 0 (a reload after the last one finished).
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float targetPercent);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    ProgressTo* clone() const override { return create(getDuration(), targetPercent); }

private:
    ProgressTo(float duration, float targetPercent) : ActionInterval(duration), targetPercent(targetPercent) {}

    float targetPercent;
    float startPercent = 0;
    LoadingBar* bar = nullptr;
};
