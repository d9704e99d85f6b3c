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

#include "BattleFacts.h"
#include "battle/GameWorld.h"
#include "battle/GuideMap.h"
#include "data/DataCenter.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

namespace {
std::atomic<long> allocations{0};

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
        steering->setTarget(world->getHero());
        steering->switchOn(Steering::Behavior::Pursuit);
        steering->switchOn(Steering::Behavior::Separation);
    }
};

std::string builtResources() {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::string("res") : (binary.parent_path() / "res").string();
}
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

int main() {
    constexpr int kChasers = 120;
    constexpr float kFrame = 1.0f / 60;
    constexpr int kWarmUpFrames = 120;
    constexpr int kMeasuredFrames = 1800;

    std::string saves = (std::filesystem::temp_directory_path() / "hordefire-bench-XXXXXX").string();
    if (mkdtemp(saves.data()) == nullptr) {
        std::fprintf(stderr, "no temporary directory\n");
        return 1;
    }
    Clock::getInstance()->useSimulatedTime(true);
    FileUtils::getInstance()->setSearchPaths({builtResources()});
    FileUtils::getInstance()->setWritablePath(saves + "/");
    UserDefault::getInstance()->reload();
    DataCenter* profile = DataCenter::getInstance();
    profile->initData();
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
    world->setLivingEnemyCap(0);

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
    const long allocationsBefore = allocations.load();
    for (int i = 0; i < kMeasuredFrames; ++i) {
        facts.beforeFrame(*world, crowd);
        const auto start = std::chrono::steady_clock::now();
        frame();
        elapsed += std::chrono::steady_clock::now() - start;
        facts.afterFrame(*world, crowd);
    }
    const long allocationsDuring = allocations.load() - allocationsBefore;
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
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
    return 0;
}
