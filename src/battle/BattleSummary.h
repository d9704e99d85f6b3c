#pragma once

#include <map>
#include <string>
#include <vector>

class GameBot;
class GameScene;

// Watches the battle on the screen frame by frame and tells at the end, as one JSON line, what
// happened: mode, level, outcome, clock, kills, gold, score, the hero's state, wave progress,
// enemies alive, bosses met and the clock when the first came, rounds fired, sprite frames that were
// missing, the stars and first clear the result awarded and the campaign and expert progress after it.
class BattleSummary {
public:
    BattleSummary() = default;
    ~BattleSummary();
    BattleSummary(const BattleSummary&) = delete;
    BattleSummary& operator=(const BattleSummary&) = delete;

    // Starts watching (every frame, on the Director's scheduler).
    void start();
    // One frame's look at the running battle.
    void observe();
    // What the result screen awarded for the battle last seen.
    void setResult(int stars, bool firstClear);
    // The line; "running" with zero counts when no battle was seen.
    std::string toJson() const;

    int getShots() const { return last.shots; }
    int getBossesSpawned() const { return last.bossesSpawned; }

private:
    // The battle as it stood at the last frame seen (the scene is gone once the loop ends).
    struct Snapshot {
        int mode = 0, season = 0, level = 0;
        const char* outcome = "running";
        float clock = 0;
        unsigned long frames = 0;
        int kills = 0, gold = 0;
        float score = 0, exp = 0;
        int heroHp = 0;
        float hpRate = 0, progress = 0;
        int wave = 0;
        size_t enemiesAlive = 0;
        int bossesSpawned = 0, shots = 0;
        float firstBossClock = 0;  // battle clock when the first boss appeared
        int stars = 0;
        bool firstClear = false;
    };

    static const char* outcomeName(const GameScene* scene);

    const GameScene* lastScene = nullptr;
    bool started = false;
    Snapshot last;
    std::map<int, int> lastMagazines;
    std::vector<const GameBot*> bossesAlive;
};
