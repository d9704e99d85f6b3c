#pragma once

#include <string>
#include <vector>

#include "battle/GameWorldHandler.h"
#include "engine/Geometry.h"

class GameBot;
class GameWorld;
class Hero;
class Scene;

// A battle without a screen, repeatable from its seed: the world of a mode, season and level on a
// running scene, advanced in frames of 1/60 s on the engine's simulated clock. The caller says what
// the hero does between frames. Used by tests, benchmarks and the --battle command line.
//
// The engine and the profile must be ready (resources found, writable directory set, tables loaded):
// prepareEngine does that for programs that have not.
class HeadlessBattle final : private GameWorldHandler {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    enum class Outcome { Running, Won, HeroDead, TimeUp };

    struct Options {
        int mode = 1;
        int season = 1;
        int level = 1;
        long seed = 1;
        // A gun id to put in the first slot with unlimited ammunition for this battle (the profile in
        // memory changes); 0 keeps the profile's guns.
        int heroGun = 0;
    };

    // Headless director of 800 x 480, simulated clock, resources under resourceDir, saves under
    // writableDir, the profile built from them. False when the tables cannot be found.
    static bool prepareEngine(const std::string& resourceDir, const std::string& writableDir);

    explicit HeadlessBattle(const Options& options);
    ~HeadlessBattle();
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    // Seeds the random source, sets the profile's mode, season and level and puts the world on a
    // running scene; the world's updates start with the next frame. False when the world cannot be made.
    bool start();

    // What the hero does from the next frame on.
    void standStill();
    void moveHero(const Vec2& direction);
    void fireAt(const Vec2& direction);
    // Aims at the nearest living enemy and fires; stops firing while the field is empty.
    void fireAtNearestEnemy();
    void stopFiring();

    void stepFrames(int frames);
    void stepSeconds(float seconds);
    // Frames until the predicate holds or maxSeconds have passed; true when it held.
    template <class Predicate>
    bool runUntil(Predicate done, float maxSeconds) {
        const int frames = framesIn(maxSeconds);
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            stepFrames(1);
        }
        return done();
    }

    GameWorld* getWorld() const { return world; }
    Hero* getHero() const;
    const std::vector<GameBot*>& getEnemies() const;
    // Seconds of battle (the profile's battle clock, still while paused).
    float getBattleClock() const;
    // Enemies whose death went through the world's death rule.
    int getKills() const;
    Outcome getOutcome() const;
    float getProgress() const { return lastProgress; }
    int getWinReports() const { return winReports; }
    const std::string& getLastBanner() const { return lastBanner; }
    long getFrames() const { return frames; }

    static int framesIn(float seconds) { return static_cast<int>(seconds / kFrameSeconds + 0.5f); }

private:
    void armHeroGun() const;

    // GameWorldHandler: what the battle screen would show, kept for the caller.
    void onReloadBullet(float) override {}
    void onClipsChanged(bool) override {}
    void onProgressChanged(float percent) override { lastProgress = percent; }
    void onChangePlayerHurt(float hpPercent, int) override;
    void onUpdateHitEnemyShow(const std::string&, int) override {}
    void onPlayerWin() override { ++winReports; }
    void onWaveTipShow(int, int) override {}
    void onWaveTipShow(const std::string& text) override { lastBanner = text; }
    void onCheckIfNeedPopTempUseWeapon() override {}
    void onTryingGunOver() override {}
    void updateGold() override {}

    Options options;
    GameWorld* world = nullptr;
    Scene* scene = nullptr;
    float lastProgress = 0;
    int winReports = 0;
    bool heroDead = false;
    std::string lastBanner;
    long frames = 0;
};
