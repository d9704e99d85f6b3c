#pragma once

#include <vector>

#include "profile/Reward.h"

// Claiming the online-time and season-star rewards, as the reward dialogs do. Each claim pays,
// marks the reward claimed, saves and returns what was paid (nothing when it cannot be claimed).
// The online reward shows its got-item pop-up; the star rewards' dialog shows its own.
class RewardClaims {
public:
    static bool canClaimOnlineReward(int id);
    static std::vector<Reward> claimOnlineReward(int id);
    static bool canClaimStarReward(int season, int stars);
    static std::vector<Reward> claimStarReward(int season, int stars);
};
