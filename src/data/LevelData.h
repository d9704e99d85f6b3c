/*
 * Describes a level's rules, rewards and map, and defines the numbering that links a season and a
 * level to a table row.
 */
#pragma once

#include <map>
#include <string>

#include "data/KeyedTableLoader.h"

// One row of "data/Levels.xml", keyed by level: (season - 1) x 8 + level, 999 for the endless modes.
struct LevelData {
    int level = 0;
    std::string rules;        // "data/" + the rules attribute
    std::string expertRules;  // "data/x" + the same attribute
    int fallItemNum = 0;
    int maxFallGolds = 0;
    int recommandWeaponId = 0;
    std::string mapTextureName;
    std::string mapName;
    float star2Health = 0;
    float star3Time = 0;
    std::string name;
    std::string name_en;
    int fragmentMustFallId0 = 0;
    float fragmentMustFallRand0 = 0;
    int fragmentMustFallNum0 = 0;
    int fragmentMustFallId1 = 0;
    float fragmentMustFallRand1 = 0;
    int fragmentMustFallNum1 = 0;
    int fragmentSelectFallId = 0;
    float fragmentSelectFallRand = 0;
    int fragmentSelectFallNum = 0;

    std::string getName() const;

    // Also sets how many level titles per season GameTextKeys expects; changing it moves the keys
    // of all seasons after the first.
    static constexpr int kLevelsPerSeason = 8;
    static constexpr int kSurviveLevelKey = 999;
    // Both arguments count from 1: season 2, level 3 gives 1 x 8 + 3 = 11. The range is not
    // checked, so season 1, level 9 gives 9, the same key as season 2, level 1.
    static int keyOf(int season, int level) { return (season - 1) * kLevelsPerSeason + level; }
};

class LevelDataLoader : public KeyedTableLoader<LevelData> {
public:
    explicit LevelDataLoader(std::map<int, LevelData>& levels, const std::string& path = "data/Levels.xml");
};
