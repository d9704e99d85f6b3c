#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/DailyMissionData.h"
#include "data/DailyReward.h"
#include "data/EnemyData.h"
#include "data/GunData.h"
#include "data/I18N.h"
#include "data/ItemData.h"
#include "data/LevelData.h"
#include "data/LuckyFall.h"
#include "data/LuckyItem.h"
#include "data/OnlineReward.h"
#include "data/StarRewards.h"

// Every static table the game reads at start-up, as loaded; never changed afterwards.
struct GameTables {
    std::map<std::string, I18N> i18n;
    std::vector<std::string> keywords;
    std::map<int, GunData> guns;
    std::map<int, GunGroup> gunsByType;
    std::map<int, EnemyData> enemies;
    std::map<int, LevelData> levels;
    std::map<int, ItemData> items;
    std::map<int, DailyMissionData> dailyMissions;
    std::map<int, DailyMissionData> achievements;
    StarRewardTable starRewards;
    std::map<int, OnlineReward> onlineRewards;
    std::map<int, DailyReward> dailyRewards;
    std::map<std::string, float> configs;
    std::map<int, LuckyItem> luckyItems;
    std::map<int, LuckyFall> luckyFalls;

    // Loads every table through the file service, in the game's start-up order. Returns one line per
    // table that could not be read ("data/Guns.xml cannot be read"); such a table stays empty.
    std::vector<std::string> load();
};
