#pragma once

#include "engine/Layer.h"

// The desktop's progress spinner: a dim veil with turning dots over the running scene that takes
// every touch (before anything else) until the answer it waits for has come.
class ProgressSpinner : public Layer {
public:
    static constexpr int kTouchPriority = -100000;
    static constexpr int kZOrder = 100000;

    static ProgressSpinner* create();
    bool init() override;
    bool onTouchBegan(Touch*) override { return true; }

private:
    ProgressSpinner() = default;
};
