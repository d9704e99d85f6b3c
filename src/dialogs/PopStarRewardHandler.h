#pragma once

// Told after a season-star reward was claimed and its dialog removed.
class PopStarRewardHandler {
public:
    virtual ~PopStarRewardHandler() = default;
    virtual void OnCloseStarRewardPop() = 0;
};
