#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GameTables.h"
#include "data/HeroDataLoader.h"
#include "data/NameFilter.h"
#include "data/WaveData.h"
#include "profile/BattleStatistics.h"
#include "profile/DailyCycle.h"
#include "profile/HeroData.h"
#include "profile/Reward.h"
#include "profile/StatData.h"
#include "profile/UserData.h"
#include "profile/UserFirstEnterData.h"

// The process-wide home of the player's state and the static tables: the tables and their lookups
// first, then the profile built on them.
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

    // ======================================================================================
    // The player's profile: hero record, binary saves, economy, daily cycle and settings.
    // ======================================================================================
public:
    static constexpr const char* kHeroFile = "Hero.plist";
    static constexpr int kTrialSlot = 6;
    static constexpr int kSlotPrice = 60;
    // The mission kind of the achievements (1 is the daily missions).
    static constexpr int kAchievementKind = 2;

    // Builds the whole profile at start-up: tables, save files, counters, settings, hero. Clears the
    // temporary files of interrupted saves first, and notes what the player must be told.
    void initData();
    void initUserData();

    HeroData& getHeroData() { return hero_; }
    const HeroData& getHeroData() const { return hero_; }
    UserData* getUserData() const { return userData_.get(); }
    StatData* getStatData() const { return statData_.get(); }
    UserFirstEnterData* getUserFirstEnterData() const { return userFirstEnterData_.get(); }
    DailyCycle& getDailyCycle() { return dailyCycle_; }
    const DailyCycle& getDailyCycle() const { return dailyCycle_; }

    // Writes "Hero.plist" when the hero changed (or always, when forced), then "UserData.dat".
    // False when the hero file could not be written (it stays marked as changed).
    bool saveHeroData(bool force);
    // At exit: the hero (when changed), "UserData.dat", the statistics record and the store.
    void saveSession();

    // What the last initData found wrong with the saves, for the player, in the current language:
    // a hero that could not be read, other saves that could not be read, a folder that takes no
    // saves. Handed out once.
    std::vector<std::string> takeStartupNotices();
    // The saves the last initData found unreadable, by their full paths.
    const std::vector<std::string>& getUnreadableSaves() const { return unreadableSaves_; }
    // False when the writable directory took no saves at start-up.
    bool areSavesWritable() const { return savesWritable_; }
    void setLastGetYesterdayRewardStr(const std::string& date);

    int getGold() const;
    int getDiamond() const;
    bool isOwnGun(int gunId) const;
    int getGunBullets(int gunId) const;
    bool isUnlockGun(int gunId) const;
    bool isArmedGun(int gunId) const;
    bool haveArmedGun() const;
    bool isOnlyOneGunArmed() const;
    // Nothing when the slot is missing or empty.
    const GunData* getSlotGun(int slot) const;
    int getOwnItems(int itemId) const;
    bool isFullscreenAvaliable() const;
    bool hasUnlimitedAmmo() const;
    int getGoldModeCurrCostDiamond() const;
    int getCurrLanguage();

    // The armory. Codes: buyGun 0 ok / 1 diamonds short / 2 gold short / 3 no such gun;
    // buyItem 0 ok / 1 gold short / 2 diamonds short / 3 no such item;
    // buyGunUseFragment 0 ok / 1 fragments short / 3 no such gun.
    int buyGun(int gunId);
    int buyGunUseFragment(int gunId);
    bool buyBullet(int gunId);
    int buyItem(int itemId);
    bool buyGunSlot(int slot);
    bool armGun(int gunId);
    bool armGunAtSlot(int gunId, int slot);
    bool unArmGun(int gunId);

    // Guns in battle.
    void readyCurrHeroGuns();
    const GunData& getCurrSlotGunDataInGame();
    int getCurrSlotGunRemainClipsInGame();
    int getCurrSlotOwnClips();
    // The next gun towards higher (left) or lower (right) slot numbers, wrapping; nothing when the
    // current slot holds the only gun. *slot receives the slot found.
    const GunData* getLeftGunData(int* slot) const;
    const GunData* getRightGunData(int* slot) const;
    bool changeLeftGun();
    bool changeRightGun();
    bool tryGunOver();
    bool tryGun(int gunId, int rounds);
    bool armTempUseGun(int gunId);
    void giveFreeMp5();
    bool buyCurrWeaponClipInGame();

    // Items in battle: 0 used / 1 none left / 2 not owned.
    int useItem(int itemId);

    bool exchangeGold();
    bool reliveTakeDiamond();
    void checkResult(int exp, int unused);
    void updateProgress(int season, int level);
    void updateExpertProgress(int season, int level);
    void updateHeroSurviveData(int rank, int value);
    void changeName(const std::string& name);

    // One reward of the shared vocabulary; the callers save.
    void giveItemByReward(int type, int num);

    // Settings: stored and flushed at once.
    void setEffectEnabled(bool enabled);
    void setBackgroundMusicEnabled(bool enabled);
    void setVibrate(bool enabled);
    void setNotification(bool enabled);
    bool isEffectEnabled() const { return effect_; }
    bool isBackgroundMusicEnabled() const { return music_; }
    bool isVibrate() const { return vibrate_; }
    bool isNotification() const { return notification_; }

    virtual bool getReliveFreeWatch() const { return reliveFreeWatch_; }
    virtual void setReliveFreeWatch(bool watch) { reliveFreeWatch_ = watch; }

    // The daily cycle.
    void loadStatisticsData();
    void saveStatisticsData();
    std::string getLocalTodayTimeStr() const;
    void resetDataIfDifferentDay();
    void enterBg();
    void enterFg();
    void updateCountDown(float dt);
    void setToday(int year, int month, int day);
    bool isGetTodayDailyAward() const;
    int getDailyDays() const;
    // The sign-in reward row of a day: day 7 pays row 8 instead once its gun is owned.
    int getDailyRewardRow(int day) const;
    // Pays today's sign-in reward and returns it (for the got-item dialog).
    Reward getTodayDailyAward();
    bool getMissionProgress(int kind, int id, std::string& text) const;
    bool isCompleteMission(int kind, int id) const;
    bool isGotMissionReward(int kind, int id) const;
    // Pays the mission's reward (diamonds or gold) and marks it claimed; returns what was paid.
    Reward getDailyMissionReward(int kind, int id);
    float getOnlineSeconds() const { return dailyCycle_.getOnlineSeconds(); }

    // Clears the per-battle state when a battle world is created.
    void resetBattleState();
    // The per-battle statistics of the current hero: the record of its entity identity, which its
    // kills and gold are booked under (made on first use); find answers null before there is one.
    BattleStatistics& heroBattleStatistics();
    const BattleStatistics* findHeroBattleStatistics() const;

    int currMode = 0;
    int currSeason = 1;
    int currLevel = 1;
    bool heroChanged = false;
    float battleTime = 0;   // seconds of the current battle, advanced every unpaused frame
    bool isPaused = false;  // the battle is paused
    std::map<int, HeroData> battleHeroes;         // hero id -> the record copied for the battle
    std::map<int, int> battleHeroIdentities;      // hero id -> entity identity
    std::map<int, BattleStatistics> battleStatistics;

private:
    int levelKey() const { return (currSeason - 1) * 8 + currLevel; }
    // The saved hero, or a new player's start values when there is none or it cannot be read.
    void loadHero();
    void loadSettings();
    void noteStartupProblems();
    // Gives a gun with `clips` times its purchase rounds in stock (replacing any stock); nothing
    // when it is not in the table.
    void giveGun(int gunId, int clips);
    const GunData* findGun(int gunId) const;
    const GunData* walkSlots(int* slot, bool upwards) const;
    // False for slot 4 or 5 while it is still for sale.
    bool isOpenSlot(int slot) const;
    // Where a kept trial gun is armed: its own slot, else an empty open one, else slot 2.
    int slotForKeptGun(int gunId) const;
    bool changeGun(bool upwards);
    const DailyMissionData& missionRow(int kind, int id) const;
    // The counter a mission type measures, or nothing for the types that do not count.
    std::optional<int> missionCounter(int kind, int type) const;

    HeroData hero_;
    std::unique_ptr<UserData> userData_;
    std::unique_ptr<StatData> statData_;
    std::unique_ptr<UserFirstEnterData> userFirstEnterData_;
    DailyCycle dailyCycle_;
    bool effect_ = true;
    bool music_ = true;
    bool vibrate_ = true;
    bool notification_ = true;
    bool reliveFreeWatch_ = false;
    bool savesWritable_ = true;
    std::vector<std::string> startupNotices_;  // text keys
    std::vector<std::string> unreadableSaves_;
};
