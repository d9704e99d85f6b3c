#pragma once

#include <map>
#include <string>

#include "data/KeyedTableLoader.h"

// One row of "data/DailyMissions.xml" or "data/Achievements.xml".
struct DailyMissionData {
    int id = 0;
    int type = 0;
    int value = 0;
    int diamond = 0;  // 1 or more: the mission pays diamonds only
    int gold = 0;
    std::string name;
    std::string name_en;
    std::string desc;
    std::string desc_en;
};

class DailyMissionDataLoader : public KeyedTableLoader<DailyMissionData> {
public:
    DailyMissionDataLoader(std::map<int, DailyMissionData>& missions, const std::string& path);
};
