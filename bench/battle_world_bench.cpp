// The battle world's own frame with a crowd: a survive battle with the real hero and the minimap, and
// 120 combatants pursuing the hero with separation through the grid (each takes the combatants'
// movement step every frame); the world's own spawner adds nobody. Prints what the timed frames held,
// the frame time, its share of a 60 Hz frame, and heap allocations per steady frame (counted by
// replacing the global operator new).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <numbers>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "BattleFacts.h"
#include "battle/GameWorld.h"
#include "battle/HeadlessBattle.h"
#include "battle/GuideMap.h"
#include "profile/DataCenter.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

namespace {

// A walker that chases the hero and keeps apart from its neighbours.
class Chaser : public GameBot {
public:
    static Chaser* create(GameWorld* world, const Vec2& position) {
        Chaser* bot = new Chaser(world);
        bot->init();
        bot->setPosition(position);
        return adoptAutoreleased(bot);
    }

private:
    explicit Chaser(GameWorld* world) : GameBot(world, 100, 15, 90, 0.2f, Vec2(0, 1)) {
        steering.setTarget(world->getHero());
        steering.switchOn(Steering::Behavior::Pursuit);
        steering.switchOn(Steering::Behavior::Separation);
    }
};

}  // namespace

int main() {
    constexpr int kChasers = 120;
    constexpr float kFrame = 1.0f / 60;
    constexpr int kWarmUpFrames = 120;
    constexpr int kMeasuredFrames = 1800;

    bench::ScratchDirectory scratch;
    if (scratch.path().empty() || !HeadlessBattle::prepareEngine(bench::builtResources(), scratch.path())) {
        std::fprintf(stderr, "%s: no tables beside the program\n", "battle_world_bench");
        return 1;
    }
    DataCenter* profile = DataCenter::getInstance();
    profile->currMode = GameWorld::kModeSurvive;

    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    GameWorld* world = GameWorld::create();
    scene->addChild(world);
    GuideMap* guide = GuideMap::create();
    guide->setGameWorld(world);
    scene->addChild(guide, 5);
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    // The crowd below is the whole field: the survive spawner would keep adding new enemies, and a
    // growing battle is not a steady one.
    world->setLivingEnemyCap(-1);

    const Vec2 centre = world->getHero()->getPosition();
    std::vector<GameBot*> crowd;
    for (int i = 0; i < kChasers; ++i) {
        const double angle = 2 * std::numbers::pi * i / kChasers;
        GameBot* bot = Chaser::create(world, centre + Vec2(float(std::cos(angle)), float(std::sin(angle))) * 700);
        world->getRootNode()->addChild(bot);
        world->getGrid()->AddEntity(bot);
        crowd.push_back(bot);
    }
    world->onMove(ControllerType::Move, Vec2(1, 0));
    const auto frame = [&] {
        director->mainLoop(kFrame);
        for (GameBot* bot : crowd) bot->Update(kFrame);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();

    BattleFacts facts(kChasers);
    std::chrono::steady_clock::duration elapsed{};
    const long allocationsBefore = bench::allocationCount.load();
    for (int i = 0; i < kMeasuredFrames; ++i) {
        facts.beforeFrame(*world, crowd);
        const auto start = std::chrono::steady_clock::now();
        frame();
        elapsed += std::chrono::steady_clock::now() - start;
        facts.afterFrame(*world, crowd);
    }
    const long allocationsDuring = bench::allocationCount.load() - allocationsBefore;
    facts.print("pursuit");
    std::printf("enemies of the world's own spawner %zu\n", world->getEnemies().size());

    const double frameMs = std::chrono::duration<double, std::milli>(elapsed).count() / kMeasuredFrames;
    double distance = 0;
    for (GameBot* bot : crowd) distance += bot->getPosition().distance(world->getHero()->getPosition());
    std::printf("combatants %d, frames %d, mean distance to the hero %.0f (700 at the start)\n", kChasers,
                kMeasuredFrames, distance / kChasers);
    std::printf("FIGURE battle_frame_ms %.4f\n", frameMs);
    std::printf("FIGURE battle_frame_share_pct %.3f\n", frameMs / (1000.0 / 60) * 100);
    std::printf("FIGURE battle_allocs_per_frame %.3f\n", double(allocationsDuring) / kMeasuredFrames);

    for (GameBot* bot : crowd) world->getGrid()->removeEntity(bot);
    director->reset();
    return 0;
}
