#pragma once

#include <map>
#include <string>

#include "data/KeyedTableLoader.h"

// A prize of the lucky draw ("data/LuckyItems.xml").
struct LuckyItem {
    int index = 0;
    int itemType = 0;  // a reward type
    int num = 0;
};

class LuckyItemDataLoader : public KeyedTableLoader<LuckyItem> {
public:
    explicit LuckyItemDataLoader(std::map<int, LuckyItem>& prizes, const std::string& path = "data/LuckyItems.xml");
};
