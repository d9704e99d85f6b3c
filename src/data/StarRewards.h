#pragma once

#include <map>
#include <string>

#include "data/DataLoader.h"

// Up to three rewards for a season's star total ("data/StarRewards.xml"); item id 0 is no reward.
struct StarRewards {
    int seasonId = 0;
    int stars = 0;
    int itemId1 = 0;
    int num1 = 0;
    int itemId2 = 0;
    int num2 = 0;
    int itemId3 = 0;
    int num3 = 0;
};

// Season to star count to rewards.
using StarRewardTable = std::map<int, std::map<int, StarRewards>>;

class StarRewardsDataLoader : public DataLoader {
public:
    explicit StarRewardsDataLoader(StarRewardTable& rewards, const std::string& path = "data/StarRewards.xml");

protected:
    void parseAttributes(const tinyxml2::XMLAttribute* attribute) override;

private:
    StarRewardTable& rewards_;
};
