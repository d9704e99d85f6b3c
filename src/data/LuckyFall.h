#pragma once

#include <array>
#include <map>
#include <string>

#include "data/KeyedTableLoader.h"

// The odds of one roll of the lucky draw ("data/LuckyFalls.xml", rolls 1 to 25). Pair k holds the
// attributes "item<k+1>" (a prize index, 0 for none) and "item<k+1>Rate" (its probability).
struct LuckyFall {
    static constexpr int kPrizeSlots = 10;

    int playTimes = 0;
    std::array<int, kPrizeSlots> item{};
    std::array<float, kPrizeSlots> itemRate{};
};

class LuckyFallDataLoader : public KeyedTableLoader<LuckyFall> {
public:
    explicit LuckyFallDataLoader(std::map<int, LuckyFall>& falls, const std::string& path = "data/LuckyFalls.xml");
};
