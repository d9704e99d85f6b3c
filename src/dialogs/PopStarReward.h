#pragma once

#include "dialogs/PopDialog.h"

class PopStarRewardHandler;

// The gift for collecting a number of stars in the current season: up to three rewards, claimable
// once the season's stars reach the count.
class PopStarReward : public PopDialog {
public:
    static constexpr const char* kLayout = "ui/RewardUI_Star.csb";

    static PopStarReward* create(int stars);

    void setHandler(PopStarRewardHandler* value) { handler = value; }
    PopStarRewardHandler* getHandler() const { return handler; }

private:
    explicit PopStarReward(int stars) : stars(stars) {}
    bool init() override;
    void claim();

    int stars;
    int season = 1;
    PopStarRewardHandler* handler = nullptr;
};
