/*
 * Watches the running battle through the scheduler and keeps a snapshot of it, which toJson()
 * writes out as one JSON object. Rounds fired and bosses met are gathered by comparing each call
 * with the one before; the other battle values are simply overwritten. A different scene clears
 * both the snapshot and what was remembered for comparison. With no battle running, the last
 * snapshot stays readable.
 */
#include "battle/BattleSummary.h"

#include <algorithm>
#include <cstdio>

#include "battle/GameScene.h"
#include "battle/GameWorld.h"
#include "profile/DataCenter.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"

namespace {

// The bosses of the survive bands (and the same kinds in waves).
constexpr int kBossIds[] = {45, 50, 55, 60, 65, 70};

bool isBoss(int enemyId) { return std::find(std::begin(kBossIds), std::end(kBossIds), enemyId) != std::end(kBossIds); }

}  // namespace

BattleSummary::~BattleSummary() {
    // The scheduled callback holds this object's pointer, so it must not outlive it.
    if (started) Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void BattleSummary::start() {
    if (started) return;
    started = true;
    Director::getInstance()->getScheduler()->scheduleUpdate(this, 1000, false, [this](float) { observe(); });
}

void BattleSummary::observe() {
    GameScene* scene = GameScene::running();
    if (scene == nullptr) return;
    if (scene != lastScene) {
        // A new battle (a restart): count it afresh.
        lastScene = scene;
        last = Snapshot();
        lastMagazines.clear();
        bossesAlive.clear();
    }
    DataCenter* data = DataCenter::getInstance();
    // Rounds fired: what left the magazines since the last frame (a reload only adds).
    for (const auto& [gunId, rounds] : data->getHeroData().inGameClips) {
        // A magazine going from 30 to 27 adds 3 shots; one going from 0 to 30 adds none. A gun
        // seen for the first time only has its rounds remembered.
        auto before = lastMagazines.find(gunId);
        if (before != lastMagazines.end() && rounds < before->second) last.shots += before->second - rounds;
        lastMagazines[gunId] = rounds;
    }
    const GameWorld* world = scene->getWorld();
    std::vector<const GameBot*> bossesNow;
    for (GameBot* enemy : world->getEnemies()) {
        if (enemy == nullptr || !isBoss(enemy->getEnemyId())) continue;
        bossesNow.push_back(enemy);
        // Bosses are told apart by pointer: one already listed on the previous call is not counted
        // again.
        if (std::find(bossesAlive.begin(), bossesAlive.end(), enemy) != bossesAlive.end()) continue;
        // The increment yields the old count, so only the first boss sets the clock.
        if (last.bossesSpawned++ == 0) last.firstBossClock = data->battleTime;
    }
    // Replacing the whole list drops bosses that are gone, so their old pointers are not kept.
    bossesAlive = std::move(bossesNow);

    last.mode = data->currMode;
    last.season = data->currSeason;
    last.level = data->currLevel;
    last.outcome = outcomeName(scene);
    last.clock = data->battleTime;
    last.frames = Director::getInstance()->getTotalFrames();
    const BattleStatistics* record = data->findHeroBattleStatistics();
    // Without a record yet, the figures come from a default-constructed one.
    BattleStatistics statistics = record != nullptr ? *record : BattleStatistics();
    last.kills = statistics.kills;
    last.gold = statistics.gold;
    last.score = statistics.score;
    last.exp = statistics.exp;
    const Hero* hero = world->getHero();
    last.heroHp = hero ? hero->getHp() : 0;
    // Before the first hurt the record holds no rate yet: the hero's own HP tells it.
    bool rated = record != nullptr && (statistics.hpRate > 0 || last.heroHp <= 0);
    // With a recorded rate of 0 and 80 of 100 HP left, this gives 0.8. At 0 HP an existing record
    // is believed, even if its rate is 0.
    last.hpRate = rated ? statistics.hpRate : float(last.heroHp) / float(std::max(1, data->getHeroData().getMaxHp()));
    last.progress = world->getProgress();
    last.wave = world->getCurrentWave();
    last.enemiesAlive = world->getEnemies().size();
}

const char* BattleSummary::outcomeName(const GameScene* scene) {
    // A null scene is reported as running.
    switch (scene ? scene->getOutcome() : GameScene::Outcome::Running) {
        case GameScene::Outcome::Win: return "win";
        case GameScene::Outcome::Lose: return "lose";
        case GameScene::Outcome::End: return "end";
        case GameScene::Outcome::Running: break;
    }
    return "running";
}

// Call it after observe() has seen the battle: the first look at a new scene resets these two
// values, while later ones leave them alone.
void BattleSummary::setResult(int stars, bool firstClear) {
    last.stars = stars;
    last.firstClear = firstClear;
}

std::string BattleSummary::toJson() const {
    const HeroData& hero = DataCenter::getInstance()->getHeroData();
    char line[1024];
    // snprintf cuts the text off at the buffer's size instead of writing past it. The miss count
    // and both progress pairs are read at the time of the call, not from the snapshot, so they
    // include changes made since the last observe().
    std::snprintf(line, sizeof line,
                  "{\"mode\":%d,\"season\":%d,\"level\":%d,\"outcome\":\"%s\",\"clock\":%.2f,\"frames\":%lu,"
                  "\"kills\":%d,\"gold\":%d,\"score\":%.0f,\"exp\":%.1f,\"heroHp\":%d,\"hpRate\":%.3f,"
                  "\"progress\":%.1f,\"wave\":%d,\"enemiesAlive\":%zu,\"bossesSpawned\":%d,\"firstBossClock\":%.2f,"
                  "\"shots\":%d,\"missingFrames\":%d,\"stars\":%d,\"firstClear\":%s,\"campaignProgress\":\"%d-%d\","
                  "\"expertProgress\":\"%d-%d\"}",
                  last.mode, last.season, last.level, last.outcome, last.clock, last.frames, last.kills, last.gold,
                  last.score, last.exp, last.heroHp, last.hpRate, last.progress, last.wave, last.enemiesAlive,
                  last.bossesSpawned, last.firstBossClock, last.shots, SpriteFrameCache::getInstance()->getMissCount(),
                  last.stars, last.firstClear ? "true" : "false", hero.season, hero.level, hero.expertSeason, hero.expertLevel);
    return line;
}
