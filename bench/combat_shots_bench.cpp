// The hero's shooting in a steady battle: a survive battle with the real hero holding a shotgun
// (nine pellets a pull, unlimited ammunition) firing into a crowd of stationary enemies in front of
// it. Prints what the timed frames held (rounds fired, projectiles in flight), the frame time, heap
// allocations per steady frame (counted by replacing the global operator new) and how many
// projectile objects the battle made, which stays flat once the pools are warm.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "BattleFacts.h"
#include "battle/GameWorld.h"
#include "battle/HeadlessBattle.h"
#include "combat/GameProjectile.h"
#include "combat/Hero.h"
#include "profile/DataCenter.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "entity/EntityManager.h"
#include "profile/HeroData.h"

namespace {

// An enemy that stands still and shrugs off every hit.
class Dummy : public GameBot {
public:
    static Dummy* create(GameWorld* world, const Vec2& position) {
        Dummy* bot = new Dummy(world);
        bot->init();
        bot->setPosition(position);
        return adoptAutoreleased(bot);
    }
    bool handleMessage(const Telegram&) override { return true; }

private:
    explicit Dummy(GameWorld* world) : GameBot(world, 1000, 15, 0, 0.2f, Vec2(0, 1)) {}
};

}  // namespace

int main() {
    constexpr int kShotgun = 40;
    constexpr int kRows = 4;
    constexpr int kColumns = 10;
    constexpr float kFrame = 1.0f / 60;
    // A minute: the floor prints' pool only stops growing once a hundred prints lie on the floor and
    // the first of them have faded out (five seconds), a quarter of a minute into the shooting, and
    // the hits of five seconds vary.
    constexpr int kWarmUpFrames = 3600;
    constexpr int kMeasuredFrames = 3600;

    bench::ScratchDirectory scratch;
    if (scratch.path().empty() || !HeadlessBattle::prepareEngine(bench::builtResources(), scratch.path())) {
        std::fprintf(stderr, "%s: no tables beside the program\n", "combat_shots_bench");
        return 1;
    }
    DataCenter* profile = DataCenter::getInstance();
    profile->currMode = GameWorld::kModeSurvive;
    HeroData& hero = profile->getHeroData();
    hero.guns[kShotgun] = 64;
    hero.armedGuns[2] = kShotgun;
    hero.currSlotId = 2;
    hero.packs[HeroData::kUnlimitedAmmoPack] = 1;

    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    GameWorld* world = GameWorld::create();
    scene->addChild(world);
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    world->setBattleOver(true);

    const Vec2 centre = world->getHero()->getPosition();
    std::vector<GameBot*> crowd;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            GameBot* bot = Dummy::create(world, centre + Vec2(120.0f + 40 * column, -60.0f + 40 * row));
            world->getRootNode()->addChild(bot);
            world->getGrid()->AddEntity(bot);
            EntityManager::Instance()->RegisterEntity(bot);
            crowd.push_back(bot);
        }
    }
    world->getHero()->onStartAutoShoot();

    std::set<GameProjectile*> made;
    const auto frame = [&] { director->mainLoop(kFrame); };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        frame();
        made.insert(world->getProjectiles().begin(), world->getProjectiles().end());
    }
    const size_t madeWhenWarm = made.size();
    std::vector<GameProjectile*> seen;
    seen.reserve(4096);

    BattleFacts facts(crowd.size());
    std::chrono::steady_clock::duration elapsed{};
    const long allocationsBefore = bench::allocationCount.load();
    long shots = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        facts.beforeFrame(*world, crowd);
        const auto start = std::chrono::steady_clock::now();
        frame();
        elapsed += std::chrono::steady_clock::now() - start;
        facts.afterFrame(*world, crowd);
        shots += static_cast<long>(world->getProjectiles().size());
        if (seen.size() < seen.capacity()) {
            for (GameProjectile* projectile : world->getProjectiles()) {
                if (seen.size() < seen.capacity()) seen.push_back(projectile);
            }
        }
    }
    const long allocationsDuring = bench::allocationCount.load() - allocationsBefore;
    facts.print("shots into a standing crowd");
    made.insert(seen.begin(), seen.end());

    const double frameMs = std::chrono::duration<double, std::milli>(elapsed).count() / kMeasuredFrames;
    std::printf("enemies %d, frames %d, projectile-frames %ld, projectiles made %zu (%zu of them by the end of warm-up)\n",
                kRows * kColumns, kMeasuredFrames, shots, made.size(), madeWhenWarm);
    std::printf("FIGURE shots_frame_ms %.4f\n", frameMs);
    std::printf("FIGURE shots_frame_share_pct %.3f\n", frameMs / (1000.0 / 60) * 100);
    std::printf("FIGURE shots_allocs_per_frame %.3f\n", double(allocationsDuring) / kMeasuredFrames);
    std::printf("FIGURE shots_projectiles_made_after_warmup %zu\n", made.size() - madeWhenWarm);

    for (GameBot* bot : crowd) world->getGrid()->removeEntity(bot);
    director->reset();
    return 0;
}
