// Enemy creation by waves, survive bands and TD formations, and recycling into the pools.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "battle/GameMap.h"
#include "battle/GameWorld.h"
#include "battle/GameWorldHandler.h"
#include "profile/DataCenter.h"
#include "data/ReadString.h"
#include "enemies/Enemy.h"
#include "entity/EntityManager.h"
#include "entity/RandomNumbers.h"

namespace {

// Used before the first wave and again between a cleared wave and the next one.
constexpr float kWaveStartDelay = 0.5f;
// Share of an entry's delay taken off per season in expert mode: a delay of 4 seconds in season 2
// becomes 4 * (1 - 0.3) = 2.8.
constexpr float kExpertDelayPerSeason = 0.15f;

// Survive: bosses in the order they come, then at random.
constexpr std::array<int, 6> kSurviveBosses = {45, 50, 55, 60, 65, 70};
// Applied at every boss, down to the minimum: an interval of 1 second would go 0.8, 0.64, 0.51,
// 0.41, 0.33 and then stay at 0.3.
constexpr float kSpawnIntervalFactor = 0.8f;
constexpr float kMinSpawnInterval = 0.3f;

// TD: formations enter at a fixed x, around a random height.
constexpr float kFormationX = 2161;
constexpr float kFormationMidY = 325;
// Full height of the band, half of it on either side of the middle: anchors fall between 125 and
// 525.
constexpr float kFormationSpreadY = 400;
constexpr float kFormationSpacing = 50;
constexpr float kFormationInterval = 2.0f;
constexpr float kAfterOgreFormation = 5.0f;
constexpr int kFormationOgre = 80;

// Slots around the map centre; from slot 12 on the point is jittered.
constexpr std::array<Vec2, 16> kSlotOffsets = {
    Vec2(-350, 250), Vec2(-350, -250), Vec2(350, -250), Vec2(350, 250), Vec2(0, 250),  Vec2(-250, 0),
    Vec2(0, -250),   Vec2(250, 0),     Vec2(-150, 150), Vec2(-150, -150), Vec2(150, -150), Vec2(150, 150),
    Vec2(0, 150),    Vec2(-150, 0),    Vec2(0, -150),   Vec2(150, 0),
};
constexpr int kFirstJitteredSlot = 12;
constexpr float kSlotJitter = 100;

// Spawners and worm eggs enter inside the map's spawn rectangles, everything else at its spawn points.
bool entersInSpawnRect(int enemyId) {
    // These are the ids in kSpawnerChoices and kEggChoices; an id added there needs adding here
    // too if it is to enter inside a rectangle.
    return enemyId == 20 || enemyId == 25 || enemyId == 30 || enemyId == 35 || enemyId == 40;
}

// A second draw e above a threshold picks the id of that row; the last row takes the rest.
struct BandChoice {
    // Rows must be sorted from the highest threshold down, since the first one passed wins.
    double above;
    int enemyId;
};

// Each row's chance is the gap between its threshold and the one before it. For kRestChoices a
// draw of 0.7 fails 0.75 but passes 0.65 and gives id 3; the chances are 25% for id 4, 10% for 3,
// 30% for 2 and 35% for 1. The -1 in a last row lets any draw pass.
template <size_t N>
int choose(const std::array<BandChoice, N>& choices) {
    const double e = RandFloat();
    for (const BandChoice& choice : choices) {
        if (e > choice.above) {
            return choice.enemyId;
        }
    }
    return choices.back().enemyId;
}

constexpr std::array<BandChoice, 2> kHeavyChoices = {{{0.3, 8}, {-1, 7}}};
constexpr std::array<BandChoice, 3> kCarrierChoices = {{{0.66, 9}, {0.33, 11}, {-1, 10}}};
constexpr std::array<BandChoice, 3> kSpawnerChoices = {{{0.66, 30}, {0.33, 25}, {-1, 20}}};
constexpr std::array<BandChoice, 2> kEggChoices = {{{0.5, 40}, {-1, 35}}};
constexpr std::array<BandChoice, 4> kRestChoices = {{{0.75, 4}, {0.65, 3}, {0.35, 2}, {-1, 1}}};

}  // namespace

// Counts everything in the enemies list, bosses included. TD enemies are created without asking
// this.
bool GameWorld::fieldIsFull() const { return static_cast<int>(enemies.size()) > livingEnemyCap; }

Vec2 GameWorld::spawnPositionFor(int enemyId) {
    return entersInSpawnRect(enemyId) ? map->getNextSpawnPos2() : map->getNextSpawnPos();
}

// Common path of both kinds of creation: takes a pooled enemy of the id or makes one, places it,
// then registers it with the grid, the entity manager and the enemies list. Returns null if a new
// enemy cannot be made, before anything has been registered. A pooled enemy is still a child of
// the root node, so only a new one is added.
GameBot* GameWorld::bringIntoBattle(int enemyId, const Vec2& position, bool tdEnemy) {
    GameBot* enemy = nullptr;
    std::vector<GameBot*>& pool = enemyPools[enemyId];
    const bool reused = !pool.empty();
    if (reused) {
        enemy = pool.front();
        pool.erase(pool.begin());
        enemy->setVisible(true);
    } else {
        enemy = tdEnemy ? Enemy::createTDEnemy(this, enemyId)
                        : Enemy::create(this, enemyId, hero->getPosition() - position);
        if (enemy == nullptr) {
            return nullptr;
        }
        rootNode->addChild(enemy);
    }
    // Placed before it joins the grid below, so the grid receives it at its spawn point and not
    // where its last life ended.
    enemy->setPosition(position);
    if (reused) {
        // Before it is registered again, like a new one: signals it sends itself in its first state wait.
        enemy->beginNewLife();
    }
    enemy->setColorToOrigin();
    enemy->showHurtEffectDone();
    addAppearParticle(position);
    if (!tdEnemy) {
        Enemy::playSpawnEffect(enemyId, position - hero->getPosition());
    }
    grid->AddEntity(enemy);
    EntityManager::Instance()->RegisterEntity(enemy);
    enemies.push_back(enemy);
    return enemy;
}

// Returns null both when the field is full and when creation fails, so callers cannot tell the two
// apart. The total grows only for an enemy that really entered: waves pass false, and survive
// passes true just for bosses.
GameBot* GameWorld::createEnemyByID(int enemyId, const Vec2& position, bool countsTowardTotal) {
    if (fieldIsFull()) {
        return nullptr;
    }
    GameBot* enemy = bringIntoBattle(enemyId, position, false);
    if (enemy != nullptr && countsTowardTotal) {
        ++totalEnemies;
    }
    return enemy;
}

GameBot* GameWorld::createTDEnemyByID(int enemyId, const Vec2& position) {
    return bringIntoBattle(enemyId, position, true);
}

// The frame takes the enemy out of `enemies` right after this call.
void GameWorld::recycleEnemy(GameBot* enemy) {
    DailyCycle& daily = DataCenter::getInstance()->getDailyCycle();
    daily.addCounter(DailyCycle::Counter::TodayKillNum);
    daily.addCounter(DailyCycle::Counter::TotalKillNum);
    grid->removeEntity(enemy);
    EntityManager::Instance()->RemoveEntity(enemy);
    enemy->setVisible(false);
    enemy->resetEnemy();
    enemyPools[enemy->getEnemyId()].push_back(enemy);
}

// Does one step of the wave script per call: the first call only arms the timer, and later ones
// either start an entry's delay, spawn an entry, close a wave or report the win. currentWave is
// the last wave that was finished, so the one being played is currentWave + 1.
void GameWorld::createLevelEnemy() {
    if (!spawnStarted) {
        spawnStarted = true;
        spawnTimer = kWaveStartDelay;
        if (gameMode == kModeCampaign) {
            checkIfNeedPopTempUseWeapon();
        }
        return;
    }
    if (battleOver) {
        return;
    }
    const int lastWave = waves.empty() ? 0 : waves.rbegin()->first;
    // The win needs both the last wave closed and an empty field. battleOver is set before the
    // report, so later calls return early and the win is reported once.
    if (currentWave >= lastWave) {
        if (enemies.empty() && handler != nullptr) {
            battleOver = true;
            handler->onPlayerWin();
        }
        return;
    }
    const int next = currentWave + 1;
    const auto wave = waves.find(next);
    // A number missing from the map is treated like a wave whose entries are used up: with waves 1
    // and 3 only, wave 2 closes as soon as the field is empty.
    if (wave == waves.end() || wave->second.empty()) {
        if (enemies.empty()) {
            currentWave = next;
            // After the last wave no new delay is set; the next call goes to the win check above.
            if (next < lastWave) {
                spawnTimer = kWaveStartDelay;
            }
        }
        return;
    }
    // A reference, because the script is consumed as it plays: the delay is cleared in place and
    // the entry is removed once spawned.
    WaveData& entry = wave->second.front();
    if (entry.cd > 0) {
        spawnTimer = entry.cd;
        if (gameMode == kModeExpert) {
            const float season = static_cast<float>(DataCenter::getInstance()->currSeason);
            spawnTimer = entry.cd * (1 - kExpertDelayPerSeason * season);
        }
        // Marks the delay as served. Without this the next call would start the same delay again
        // and the entry would never spawn.
        entry.cd = 0;
        return;
    }
    for (int i = 0; i < entry.num; ++i) {
        if (createEnemyByID(entry.garrow, spawnPositionFor(entry.garrow), false) == nullptr) {
            break;  // the cap: the rest of the entry is lost
        }
    }
    wave->second.pop_front();
}

// Spawns one enemy per interval until a boss is due, then holds back until the field is empty,
// which means the boss and all ordinary enemies left beside it.
void GameWorld::createSurviveEnemy() {
    if (!spawnStarted) {
        spawnStarted = true;
        spawnTimer = spawnInterval;
        if (handler != nullptr) {
            handler->onWaveTipShow(ReadString::text("strID_wanjiazhengbazhunbei"));
        }
        return;
    }
    if (battleOver) {
        return;
    }
    if (bossActive) {
        if (enemies.empty()) {
            bossActive = false;
            clearBossTexture();
        }
        return;
    }
    spawnTimer = spawnInterval;
    // A full field waits for the next interval before anything is drawn: a boss chosen now would set
    // the boss fight going without a boss, and nothing would spawn again until the field was empty.
    if (fieldIsFull()) {
        return;
    }
    // Drawn in a statement of its own, because the draw may set bossActive, which the call below
    // passes on as its counting flag.
    const int enemyId = createSurviveRandomEnemyId(surviveSpawnCount);
    if (createEnemyByID(enemyId, spawnPositionFor(enemyId), bossActive) != nullptr) {
        // Only successful spawns move the count towards the next boss, and the boss itself sets it
        // back to 0. With a threshold of 20, counts 0 to 20 give 21 ordinary enemies and the next
        // spawn is a boss.
        ++surviveSpawnCount;
        if (bossActive) {
            surviveSpawnCount = 0;
        }
    }
}

// Not a pure draw: choosing a boss also starts the boss phase, shortens the spawn interval and
// makes later draws harder, so call it once per intended spawn.
int GameWorld::createSurviveRandomEnemyId(int spawnCount) {
    if (spawnCount > bossThreshold) {
        bossActive = true;
        // bossIndex counts from 1: 1 gives id 45 and 6 gives id 70, while 7 and up fall outside
        // the table and pick at random.
        int boss = bossIndex - 1;
        if (boss < 0 || boss >= static_cast<int>(kSurviveBosses.size())) {
            boss = static_cast<int>(lrand48() % static_cast<long>(kSurviveBosses.size()));
        }
        spawnInterval = std::max(spawnInterval * kSpawnIntervalFactor, kMinSpawnInterval);
        ++bossIndex;
        // The rest band is whatever the other four leave over, so raising rateHeavy is what
        // shrinks it; rateRest keeps pace and stops the shift. The egg share moves to the carriers
        // and leaves the rest band unchanged.
        if (rateRest > 0.15f) {
            rateRest -= 0.03f;
            rateHeavy += 0.03f;
        }
        if (rateEgg > 0.1f) {
            rateEgg -= 0.04f;
            rateCarrier += 0.04f;
        }
        return kSurviveBosses[static_cast<size_t>(boss)];
    }
    // Bands from the top of [0, 1): heavy, carrier, spawner, egg, then the rest.
    const double r = RandFloat();
    // With rateHeavy 0.1 and rateCarrier 0.2, for example, a draw above 0.9 is heavy and one above
    // 0.7 up to 0.9 is a carrier.
    double band = 1.0 - rateHeavy;
    if (r > band) {
        return choose(kHeavyChoices);
    }
    band -= rateCarrier;
    if (r > band) {
        return choose(kCarrierChoices);
    }
    band -= rateSpawner;
    if (r > band) {
        return choose(kSpawnerChoices);
    }
    band -= rateEgg;
    if (r > band) {
        return choose(kEggChoices);
    }
    return choose(kRestChoices);
}

// Sends one formation per call after the first, in a cycle of four by formationCounter: remainder
// 0 is a single ogre, 1 and 3 are nine enemies of id 1, and 2 is nine of id 2.
void GameWorld::createTDEnemy() {
    if (!spawnStarted) {
        spawnStarted = true;
        formationInterval = kFormationInterval;
        spawnTimer = 0;
        if (handler != nullptr) {
            handler->onWaveTipShow(ReadString::text("strID_zhunbei"));
        }
        return;
    }
    if (battleOver) {
        return;
    }
    spawnTimer = formationInterval;
    const Vec2 anchor(kFormationX,
                      kFormationMidY + static_cast<float>(RandFloat()) * kFormationSpreadY - kFormationSpreadY / 2);
    if (formationCounter % 4 == 0) {
        createTDEnemyByID(kFormationOgre, anchor);
        // Replaces the usual interval set above, giving the ogre 5 seconds before the next
        // formation instead of 2.
        spawnTimer = kAfterOgreFormation;
    } else {
        const int enemyId = formationCounter % 2 == 1 ? 1 : 2;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const Vec2 offset((static_cast<float>(i) - 1.5f) * kFormationSpacing,
                                  (static_cast<float>(j) - 1.5f) * kFormationSpacing);
                createTDEnemyByID(enemyId, anchor + offset);
            }
        }
    }
    ++formationCounter;
}

// Slot 0 on a 1000 by 800 map gives (500, 400) + (-350, 250) = (150, 650). A slot outside the
// table yields the zero vector, which a caller cannot tell from a real position.
Vec2 GameWorld::createRandomPositionForEnemy(int slot) {
    if (slot < 0 || slot >= static_cast<int>(kSlotOffsets.size())) {
        return Vec2();
    }
    const Size mapSize = getMapSize();
    Vec2 position = Vec2(mapSize.width / 2, mapSize.height / 2) + kSlotOffsets[static_cast<size_t>(slot)];
    if (slot >= kFirstJitteredSlot) {
        // The two draws are separate statements so that x always takes the first random number; as
        // arguments of one call their order would be unspecified.
        const float jitterX = static_cast<float>(RandomClamped()) * kSlotJitter;
        const float jitterY = static_cast<float>(RandomClamped()) * kSlotJitter;
        position += Vec2(jitterX, jitterY);
    }
    return position;
}
