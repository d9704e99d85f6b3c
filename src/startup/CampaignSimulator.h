#pragma once

#include <string>
#include <vector>

// `hordefire simulate-campaign`: a new player plays the levels in order with the autopilot, each
// battle the game's own headless --battle road (so the result screen awards it) in a process of its
// own on one scratch save, and spends between battles by CampaignShopper's policy. A lost level is
// played again, three tries in all; a level lost three times ends the run there. Mode 3 plays one
// survive battle per run after the campaign, to see when its first boss comes.
class CampaignSimulator {
public:
    static constexpr int kTriesPerLevel = 3;
    static constexpr int kLevelsPerSeason = 8;
    static constexpr int kModeSurvive = 3;
    // A battle still running after 20 minutes of battle clock counts as lost.
    static constexpr float kClockLimitSeconds = 20 * 60;
    // Survive only has to show its first boss: a battle is stopped after 6 minutes.
    static constexpr float kSurviveClockLimitSeconds = 6 * 60;

    struct Options {
        long seed = 1;
        // 2: the expert levels, 3: one survive battle, each after the campaign played first on the
        // same profile (or from the start profile, which stands for that campaign)
        int mode = 1;
        int runs = 1;  // runs with seeds seed, seed + 1, ...
        int seasons = 6;  // seasons 1..seasons of each mode
        std::string outDir = "campaign";
        std::string resDir;  // the resources the battles read
        std::string gameBinary;  // the hordefire that plays the battles
        std::string startProfile;  // empty: a new player; else a StartProfile file
    };

    // One level as the run left it: its last try.
    struct LevelRecord {
        int run = 0;
        int mode = 1;
        int season = 1;  // survive: 1-1
        int level = 1;
        int tries = 0;
        std::string outcome;  // won, lost or running (still running at the clock limit)
        float clock = 0;
        int kills = 0;
        int stars = 0;
        int gold = 0;  // after the battle's awards and the shopping for the next one
        int diamonds = 0;
        std::string loadout;  // what the last try was played with
        float firstBossClock = 0;  // survive: when the first boss came, 0 if none did
        bool won() const { return outcome == "won"; }
        // A level won, or a survive battle that met its boss.
        bool metGoal() const { return mode == kModeSurvive ? firstBossClock > 0 : won(); }
    };

    explicit CampaignSimulator(Options options) : options(std::move(options)) {}

    // Plays every run; false (with a message on stderr) when a battle could not be played at all.
    bool run();
    const std::vector<LevelRecord>& getRecords() const { return records; }

private:
    struct BattleResult {
        std::string outcome = "running";
        float clock = 0;
        int kills = 0;
        int stars = 0;
        float firstBossClock = 0;
    };

    // The modes a run plays in order: the campaign first unless a start profile stands for it.
    std::vector<int> modesToPlay() const;
    // False when the run cannot go on (a fault, or a level lost three times).
    bool playRun(int run, const std::string& saveDir, bool& fault);
    bool playLevel(int run, int mode, int season, int level, const std::string& saveDir, bool& fault);
    bool playSurvive(int run, const std::string& saveDir);
    // Files the battle's result with the purse after the shopping that follows it; false when the
    // save cannot be read.
    bool keepRecord(LevelRecord& record, const BattleResult& result, const std::string& saveDir);
    bool playBattle(int run, int mode, int season, int level, int attempt, const std::string& saveDir,
                    BattleResult& result) const;
    // Reads the save the last battle wrote, then shops for a try after lostTries lost ones; false
    // when the save cannot be read.
    bool loadAndShop(const std::string& saveDir, std::string& loadout, int lostTries = 0) const;
    // The scratch save made from the start profile; false (with a message) when it refuses.
    bool writeStartProfile(const std::string& saveDir) const;
    bool loadSave(const std::string& saveDir) const;
    bool writeSave(const std::string& saveDir) const;

    Options options;
    std::vector<LevelRecord> records;
};
