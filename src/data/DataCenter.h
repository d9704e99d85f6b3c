#pragma once

#include <map>
#include <string>

#include "data/GameTables.h"
#include "data/HeroDataLoader.h"
#include "data/NameFilter.h"
#include "data/WaveData.h"

// The process-wide home of the player's state and the static tables. This part holds the tables and
// their lookups; the profile is built on it.
class DataCenter {
public:
    static DataCenter* getInstance();

    // Loads every table (once; a second call reloads them, which only tests do). Tables that cannot
    // be read are reported on stderr and stay empty. Also hands the name rules to the host bridge.
    void initGunData();
    // A new player's starting values from "data/Hero.xml".
    HeroStartValues loadHeroStartValues() const;

    // Checked lookups: the id must be in its table. A missing one is a data fault that
    // validate-data catches; here it is reported once on stderr and answered with a zero record.
    const GunData& getGunData(int id) const;
    const EnemyData& getEnemyDataById(int id) const;
    const ItemData& getItemData(int id) const;
    const LevelData& getLevelData(int season, int level) const;
    const LevelData& getSurviveLevelData() const;

    // Reads a wave file, appending each row to its wave in `waves`. False when the file is missing or
    // malformed (the battle then has no waves).
    bool loadWaveData(const std::string& path, WaveTable& waves) const;

    // The I18N text in the current language (1 Chinese, else English); empty for an unknown key.
    std::string getText(const std::string& key) const;
    float getConfigFloat(const std::string& key) const;
    int getConfigInt(const std::string& key) const;  // truncated toward zero

    int getLanguage() const { return language_; }
    void setLanguage(int language) { language_ = language; }

    // The tables themselves, for the screens that list them.
    const GameTables& getTables() const { return tables_; }
    const std::map<int, GunData>& getGunTable() const { return tables_.guns; }
    const std::map<int, GunGroup>& getGunGroups() const { return tables_.gunsByType; }
    const std::map<int, ItemData>& getItemTable() const { return tables_.items; }
    const std::map<int, LevelData>& getLevelTable() const { return tables_.levels; }
    const std::map<int, DailyMissionData>& getDailyMissions() const { return tables_.dailyMissions; }
    const std::map<int, DailyMissionData>& getAchievements() const { return tables_.achievements; }
    const StarRewardTable& getStarRewards() const { return tables_.starRewards; }
    const std::map<int, OnlineReward>& getOnlineRewards() const { return tables_.onlineRewards; }
    const std::map<int, DailyReward>& getDailyRewards() const { return tables_.dailyRewards; }
    const std::map<int, LuckyItem>& getLuckyItems() const { return tables_.luckyItems; }
    const std::map<int, LuckyFall>& getLuckyFalls() const { return tables_.luckyFalls; }
    const std::vector<std::string>& getForbiddenWords() const { return tables_.keywords; }
    NameFilter& getNameFilter() { return nameFilter_; }

private:
    DataCenter() = default;
    GameTables tables_;
    NameFilter nameFilter_{tables_.keywords};
    int language_ = 1;
};
