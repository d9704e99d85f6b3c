#pragma once

#include <map>
#include <string>

#include "data/KeyedTableLoader.h"

// The sign-in reward of one day ("data/DailyRewards.xml"): days 1 to 7, and 8 for the day-7 substitute.
struct DailyReward {
    int day = 0;
    int itemId = 0;  // a reward type
    int num = 0;
};

class DailyRewardDataLoader : public KeyedTableLoader<DailyReward> {
public:
    explicit DailyRewardDataLoader(std::map<int, DailyReward>& rewards,
                                   const std::string& path = "data/DailyRewards.xml");
};
