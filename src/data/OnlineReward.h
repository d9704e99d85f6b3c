#pragma once

#include <map>
#include <string>

#include "data/KeyedTableLoader.h"

// A reward for minutes played today ("data/OnlineRewards.xml", ids 1 to 5).
struct OnlineReward {
    int id = 0;
    int minute = 0;
    int itemId = 0;  // a reward type
    int num = 0;
};

class OnlineRewardDataLoader : public KeyedTableLoader<OnlineReward> {
public:
    explicit OnlineRewardDataLoader(std::map<int, OnlineReward>& rewards,
                                    const std::string& path = "data/OnlineRewards.xml");
};
