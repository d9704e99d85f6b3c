// A whole battle frame as the player sees it: the battle scene with its HUD, minimap and controls in
// survive mode, 120 living zombies entering at the world's spawn slots around the hero (all within
// the screen) and closing in on him while he, invulnerable, fires at the closest on his own (auto
// fire, unlimited ammunition): the frame's update and its
// software drawing into an 800 x 480 off-screen surface. Prints the time per frame, the parts and the
// share of a 60 Hz frame (16.7 ms). An argument sets the number of timed frames (a short run under a
// profiler).
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "BattleFacts.h"
#include "battle/GameScene.h"
#include "battle/GameWorld.h"
#include "combat/Hero.h"
#include "profile/DataCenter.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/VisibleRect.h"
#include "profile/HeroData.h"

namespace {

constexpr int kLivingEnemies = 120;
constexpr int kZombie = 1;
constexpr int kSpawnSlots = 16;  // the world's slots around the map centre, where the hero stands
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 120;
constexpr int kDefaultMeasuredFrames = 900;

using WallClock = std::chrono::steady_clock;
double millisecondsSince(WallClock::time_point start) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int measuredFrames = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultMeasuredFrames;
    bench::ScratchDirectory scratch;
    if (scratch.path().empty()) return 1;
    const std::string& saves = scratch.path();
    srand48(1);
    Clock::getInstance()->useSimulatedTime(true);
    FileUtils::getInstance()->setSearchPaths({bench::builtResources()});
    FileUtils::getInstance()->setWritablePath(saves + "/");
    UserDefault::getInstance()->reload();
    Director* director = Director::getInstance();
    director->setFrameSize(Size(800, 480));
    director->setDesignResolutionSize(800, 480, ResolutionPolicy::FixedWidth);
    VisibleRect::refresh();
    DataCenter* profile = DataCenter::getInstance();
    profile->initData();
    profile->currMode = GameWorld::kModeSurvive;
    profile->getHeroData().packs[HeroData::kUnlimitedAmmoPack] = 1;

    std::unique_ptr<Renderer> renderer(Renderer::createOffscreen(800, 480));
    if (!renderer) {
        std::fprintf(stderr, "no off-screen renderer\n");
        return 1;
    }
    Scene* scene = GameScene::scene();
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    GameScene* battle = GameScene::running();
    if (battle == nullptr) {
        std::fprintf(stderr, "the battle scene did not open\n");
        return 1;
    }
    GameWorld* world = battle->getWorld();
    Hero* hero = world->getHero();
    // Zombies at the spawn slots around the hero, in turn; the bench tops the crowd up the same way.
    int nextSlot = 0;
    const auto spawnAroundHero = [&] {
        world->createEnemyByID(kZombie, world->createRandomPositionForEnemy(nextSlot++ % kSpawnSlots), false);
    };
    for (int i = 0; static_cast<int>(world->getEnemies().size()) < kLivingEnemies && i < 4 * kLivingEnemies; ++i)
        spawnAroundHero();

    BattleFacts facts(kLivingEnemies);
    int killsBefore = 0;
    world->onStartAutoShoot();
    double updateMs = 0;
    double drawMs = 0;
    size_t livingSum = 0;
    for (int frame = 0; frame < kWarmUpFrames + measuredFrames; ++frame) {
        hero->setUnhurtPeriodTime();
        if (static_cast<int>(world->getEnemies().size()) < kLivingEnemies) spawnAroundHero();
        facts.beforeFrame(*world, world->getEnemies());
        WallClock::time_point start = WallClock::now();
        director->mainLoop(kFrame);
        double update = millisecondsSince(start);
        if (frame == kWarmUpFrames - 1) killsBefore = world->getKilledEnemies();
        if (frame >= kWarmUpFrames) facts.afterFrame(*world, world->getEnemies());
        start = WallClock::now();
        renderer->drawFrame(director->getRunningScene());
        double draw = millisecondsSince(start);
        if (frame < kWarmUpFrames) continue;
        updateMs += update;
        drawMs += draw;
        livingSum += world->getEnemies().size();
    }
    facts.print("battle scene");
    std::printf("kills in the timed frames %d, SDL draw calls in the last frame %d\n",
                world->getKilledEnemies() - killsBefore, renderer->getDrawCallCount());
    const double frameMs = (updateMs + drawMs) / measuredFrames;
    double distance = 0;
    for (GameBot* enemy : world->getEnemies()) distance += enemy->getPosition().distance(hero->getPosition());
    std::printf("living enemies %.1f on average, frames %d, battle clock %.1f s, mean distance to the hero %.0f, "
                "update %.3f ms, drawing %.3f ms\n",
                double(livingSum) / measuredFrames, measuredFrames, profile->battleTime,
                distance / std::max<size_t>(1, world->getEnemies().size()), updateMs / measuredFrames,
                drawMs / measuredFrames);
    std::printf("FIGURE frame_ms %.4f\n", frameMs);
    std::printf("FIGURE frame_update_ms %.4f\n", updateMs / measuredFrames);
    std::printf("FIGURE frame_draw_ms %.4f\n", drawMs / measuredFrames);
    std::printf("FIGURE frame_share_pct %.2f\n", frameMs / (1000.0 / 60) * 100);

    director->reset();
    renderer.reset();
    return 0;
}
