#pragma once

#include <map>
#include <string>

#include "data/KeyedTableLoader.h"

// One row of "data/Items.xml". Ids 1 (grenade), 3 (medical kit) and 4 (fullscreen pickup) have
// fixed roles in battle.
struct ItemData {
    int id = 0;
    std::string icon;
    float damage = 0;
    float rang = 0;
    int buyNum = 0;
    int buyPrice = 0;
    std::string name;
    std::string name_en;
    std::string desc;
    std::string desc_en;

    std::string getName() const;
    std::string getDesc() const;
};

class ItemDataLoader : public KeyedTableLoader<ItemData> {
public:
    explicit ItemDataLoader(std::map<int, ItemData>& items, const std::string& path = "data/Items.xml");
};
