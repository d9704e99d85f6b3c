// A headless survive battle held at 120 living enemies while the hero fires a shotgun at the nearest
// one, standing for two seconds (the crowd closes in and swings) and walking for two (it chases): the
// battle's frame time (median and 99th percentile), its share of a 60 Hz frame and heap allocations
// inside the timed frames after warm-up (counted by replacing the global operator new). Then crowds
// with the living-enemy cap lifted, 2,000 and 10,000 enemies around a standing hero: their walk-in
// (seconds 1 to 5) and, from second 20 when they have closed in, with 1,000 projectiles in flight.
// Each case prints what its timed frames held (living, moving and swinging enemies, distance to the
// hero, rounds fired, projectiles in flight, kills).
//
// usage: battle_bench [RES_DIR [CASE]]   (default: the built resources next to the program, every case)
// CASE is one of survive, stress, crowd10k: one case alone, for a profiler.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "BattleFacts.h"
#include "battle/GameMap.h"
#include "battle/GameWorld.h"
#include "battle/HeadlessBattle.h"
#include "battle/Prop.h"
#include "combat/Hero.h"
#include "engine/Director.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrameBudgetMs = 1000.0f / 60;
constexpr int kShotgun = 40;
constexpr int kHeldEnemies = 120;
constexpr int kWarmUpFrames = 10800;  // three minutes: the pools have met every kind and crowd
constexpr int kMeasuredFrames = 1800;
constexpr size_t kStressEnemies = 2000;
constexpr size_t kCrowdEnemies = 10000;
constexpr int kStressProjectiles = 1000;
constexpr float kWalkInFrom = 1;
constexpr float kWalkInUntil = 5;
constexpr float kClosingSeconds = 20;  // by then the crowd stands around the hero
constexpr int kStressWarmUpFrames = 60;
constexpr int kStressFrames = 240;
constexpr long kStandOrWalkFrames = 120;
constexpr size_t kWarmPickups = 400;
constexpr int kWarmGoldPerDeath = 1000;
constexpr int kPlainZombie = 1;
constexpr std::array<int, 14> kWarmKinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20, 25, 30};
constexpr size_t kWarmEnemiesPerKind = 40;
constexpr size_t kWarmStatuesPerKind = 100;
constexpr int kPickupExpiryFrames = 11 * 60;
constexpr float kCircleRadiansPerFrame = 2 * 3.14159265f / (8 * 60);  // a lap in eight seconds

// Brings the field back to `count` living enemies of the plain kinds at the map's spawn points.
void topUp(GameWorld* world, size_t count) {
    static const int kinds[] = {1, 2, 4, 9};
    size_t next = world->getEnemies().size();
    while (world->getEnemies().size() < count) {
        if (world->createEnemyByID(kinds[next++ % 4], world->getMap()->getNextSpawnPos(), false) == nullptr) {
            return;
        }
    }
}

// The battle stays on for the measurement: the hero cannot die.
void keepHeroAlive(HeadlessBattle& battle) { battle.getHero()->setUnhurtPeriodTime(); }

// What the hero does before each frame: stands its ground for a while (the crowd closes in and
// swings), then walks a stretch of a circle (the crowd chases), and fires at the nearest enemy all along.
void heroPlays(HeadlessBattle& battle, long frame) {
    if ((frame / kStandOrWalkFrames) % 2 == 0) {
        battle.standStill();
    } else {
        const float angle = static_cast<float>(frame) * kCircleRadiansPerFrame;
        battle.moveHero(Vec2(std::cos(angle), std::sin(angle)));
    }
    keepHeroAlive(battle);
    battle.fireAtNearestEnemy();
}

// Pools grow to the largest crowd, pile or volley a battle has met, and a big kill, a volley of spit
// or a lucky pickup can still break that record after minutes. Crowds of every kind, piles of gold
// and acid as big as the battle ever shows (the field holds at most 30 hazards when goo is spat) and
// the power-ups' volleys, left to run out, fill the pools before anything is counted.
void warmPools(HeadlessBattle& battle) {
    GameWorld* world = battle.getWorld();
    const Vec2 farCorner(50, 50);
    // Enemies of every walking kind the battle spawns, beyond its cap, killed at once: their pools
    // hold spares when a spawner or a pack calls more than the field has lately held. Killed by ice
    // as well, as a lucky ice pickup freezes a whole crowd to death: the statues' prints are warm too.
    const struct {
        int message;
        size_t perKind;
    } kills[] = {{Msg_Hit, kWarmEnemiesPerKind}, {Msg_IceHit, kWarmStatuesPerKind}};
    float lethal = 1e9f;
    for (const auto& kill : kills) {
        world->setLivingEnemyCap(kHeldEnemies + static_cast<int>(kWarmKinds.size() * kill.perKind));
        for (int kind : kWarmKinds) {
            for (size_t i = 0; i < kill.perKind; ++i) {
                const Vec2 at = farCorner + Vec2(static_cast<float>(i % 10) * 30, static_cast<float>(i / 10) * 30);
                if (GameBot* enemy = world->createEnemyByID(kind, at, false)) {
                    MessageDispatcher::Instance()->DispatchMsg(0, battle.getHero()->getID(), enemy->getID(), kill.message,
                                                               &lethal);
                }
            }
        }
    }
    world->setLivingEnemyCap(kHeldEnemies);
    // Both shooting power-ups twice over, as a lucky streak of pickups would: the shots' pool
    // meets its largest volley.
    for (int i = 0; i < 2; ++i) {
        world->useProp(Prop::Around, battle.getHero()->getPosition(), 0);
        world->useProp(Prop::Vrille, battle.getHero()->getPosition(), 0);
    }
    while (world->getProps().size() < kWarmPickups) {
        world->enemyDeath(farCorner, battle.getHero()->getID(), kWarmGoldPerDeath, 1.0f, 0, 0, kPlainZombie);
    }
    size_t hazards = 0;
    do {
        hazards = world->getHazards().size();
        world->spitGooAtPosition(farCorner, farCorner + Vec2(10, 0));
    } while (world->getHazards().size() > hazards);
    for (int frame = 0; frame < kPickupExpiryFrames; ++frame) {
        topUp(world, kHeldEnemies);
        heroPlays(battle, battle.getFrames());
        battle.stepFrames(1);
    }
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    return values[index];
}

// One frame of the battle, timed; what the bench does around it is not. Never inlined, so a profiler
// can count the timed frames alone (valgrind --tool=callgrind --toggle-collect='*timedFrame*').
[[gnu::noinline]] double timedFrame(HeadlessBattle& battle) {
    const auto start = Clock::now();
    battle.stepFrames(1);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void survive120() {
    HeadlessBattle battle({GameWorld::kModeSurvive, 1, 1, 20261223, kShotgun});
    if (!battle.start()) {
        std::fprintf(stderr, "battle_bench: the survive battle could not start\n");
        std::exit(1);
    }
    GameWorld* world = battle.getWorld();
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        topUp(world, kHeldEnemies);
        heroPlays(battle, battle.getFrames());
        battle.stepFrames(1);
    }
    warmPools(battle);
    std::vector<double> frameMs;
    frameMs.reserve(kMeasuredFrames);
    BattleFacts facts(kHeldEnemies);
    const int killsBefore = battle.getKills();
    long allocated = 0;
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
        topUp(world, kHeldEnemies);
        heroPlays(battle, battle.getFrames());
        facts.beforeFrame(*world, world->getEnemies());
        // Only the frame's own allocations: the bench's top-up above is not the battle's.
        const long allocationsBefore = bench::allocationCount.load();
        frameMs.push_back(timedFrame(battle));
        allocated += bench::allocationCount.load() - allocationsBefore;
        facts.afterFrame(*world, world->getEnemies());
    }
    facts.print("survive");
    const double median = percentile(frameMs, 0.5);
    const double p99 = percentile(frameMs, 0.99);
    std::printf("survive, %d living enemies held, hero firing a shotgun: %d frames, %d kills\n", kHeldEnemies,
                kMeasuredFrames, battle.getKills() - killsBefore);
    std::printf("frame median %.3f ms, p99 %.3f ms (budget %.1f ms)\n", median, p99, kFrameBudgetMs);
    std::printf("FIGURE frame_share_pct %.2f\n", median / kFrameBudgetMs * 100);
    std::printf("FIGURE p99_ms %.3f\n", p99);
    std::printf("heap allocations in the timed frames: %ld\n", allocated);
    std::printf("FIGURE allocs_per_frame %.2f\n", static_cast<double>(allocated) / kMeasuredFrames);
}

// A crowd with the living-enemy cap lifted, the hero standing: seconds 1 to 5 time the walk-in,
// then, after at least kClosingSeconds of battle clock, kStressProjectiles harmless shots in every
// direction are kept in flight and the closed-in crowd is timed.
void crowd(size_t enemies, const char* walkInFigure, const char* closedFigure) {
    HeadlessBattle battle({GameWorld::kModeSurvive, 1, 1, 7, kShotgun});
    if (!battle.start()) {
        std::fprintf(stderr, "battle_bench: the crowd battle could not start\n");
        std::exit(1);
    }
    GameWorld* world = battle.getWorld();
    world->setLivingEnemyCap(static_cast<int>(enemies));
    Hero* hero = battle.getHero();
    // Harmless shots in every direction, so they fly until they hit someone or leave the map.
    const auto topUpShots = [&] {
        int direction = 0;
        while (world->getProjectiles().size() < static_cast<size_t>(kStressProjectiles)) {
            const float angle = static_cast<float>(direction++) * 0.37f;
            world->shoot(1, hero, Vec2(std::cos(angle), std::sin(angle)), 0, 300, 1, 0);
        }
    };
    const auto frame = [&] {
        topUp(world, enemies);
        keepHeroAlive(battle);
        battle.standStill();
    };
    BattleFacts walkIn(enemies);
    double walkInMs = 0;
    while (battle.getBattleClock() < kWalkInFrom) {
        frame();
        battle.stepFrames(1);
    }
    while (battle.getBattleClock() < kWalkInUntil) {
        frame();
        walkIn.beforeFrame(*world, world->getEnemies());
        walkInMs += timedFrame(battle);
        walkIn.afterFrame(*world, world->getEnemies());
    }
    while (battle.getBattleClock() < kClosingSeconds) {
        frame();
        battle.stepFrames(1);
    }
    BattleFacts closed(enemies);
    std::vector<double> closedMs;
    closedMs.reserve(kStressFrames);
    for (int i = 0; i < kStressWarmUpFrames + kStressFrames; ++i) {
        frame();
        topUpShots();
        if (i < kStressWarmUpFrames) {
            battle.stepFrames(1);
            continue;
        }
        closed.beforeFrame(*world, world->getEnemies());
        closedMs.push_back(timedFrame(battle));
        closed.afterFrame(*world, world->getEnemies());
    }
    char what[64];
    std::snprintf(what, sizeof what, "%zu walking in (seconds %.0f to %.0f)", enemies, kWalkInFrom, kWalkInUntil);
    walkIn.print(what);
    std::snprintf(what, sizeof what, "%zu closed in (from second %.0f)", enemies, kClosingSeconds);
    closed.print(what);
    double total = 0;
    for (double ms : closedMs) total += ms;
    std::printf("FIGURE %s %.3f\n", walkInFigure, walkInMs / static_cast<double>(std::max<long>(1, walkIn.getFrames())));
    std::printf("FIGURE %s %.3f\n", closedFigure, total / static_cast<double>(closedMs.size()));
    std::printf("%s median %.3f ms, p99 %.3f ms\n", closedFigure, percentile(closedMs, 0.5), percentile(closedMs, 0.99));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string resources = argc > 1 ? argv[1] : bench::builtResources();
    bench::ScratchDirectory saves;
    if (saves.path().empty() || !HeadlessBattle::prepareEngine(resources, saves.path())) {
        std::fprintf(stderr, "battle_bench: no tables under %s (usage: battle_bench [RES_DIR])\n", resources.c_str());
        return 1;
    }
    const std::string only = argc > 2 ? argv[2] : "";
    if (!only.empty() && only != "survive" && only != "stress" && only != "crowd10k") {
        std::fprintf(stderr, "battle_bench: unknown case %s (survive, stress or crowd10k)\n", only.c_str());
        return 2;
    }
    if (only.empty() || only == "survive") survive120();
    if (only.empty() || only == "stress") crowd(kStressEnemies, "stress_walkin_ms", "stress_closed_ms");
    if (only.empty() || only == "crowd10k") crowd(kCrowdEnemies, "crowd10k_walkin_ms", "crowd10k_closed_ms");
    return 0;
}
