/*
 * Runs a battle frame by frame under the caller's control. prepareEngine sets up the director,
 * clock, paths and tables; start then builds the world and puts it on a scene; the step methods
 * drive the director's main loop with a fixed frame time. Orders for the hero go to the world as
 * the stick input a player would give. The world reports back through the handler methods, whose
 * stored results getOutcome reads. start must have succeeded before orders are given or the hero
 * and enemies are asked for.
 */
#include "battle/HeadlessBattle.h"

#include <cstdlib>

#include "battle/GameWorld.h"
#include "combat/Hero.h"
#include "profile/DataCenter.h"
#include "engine/ActionManager.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "engine/VisibleRect.h"

namespace {

constexpr int kAmmunition = 1000000;
constexpr int kUnlimitedAmmoPack = 4;

}  // namespace

bool HeadlessBattle::prepareEngine(const std::string& resourceDir, const std::string& writableDir) {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(Size(800, 480));
    director->setDesignResolutionSize(800, 480, ResolutionPolicy::FixedWidth);
    VisibleRect::refresh();
    Clock::getInstance()->useSimulatedTime(true);
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({resourceDir});
    files->setWritablePath(writableDir);
    // Reloaded after the writable path is set, so the saved values come from writableDir.
    UserDefault::getInstance()->reload();
    if (!files->isFileExist("data/Enemys.xml")) {
        return false;
    }
    DataCenter::getInstance()->initData();
    return true;
}

HeadlessBattle::HeadlessBattle(const Options& options) : options(options) {}

HeadlessBattle::~HeadlessBattle() {
    if (world == nullptr) {
        return;
    }
    // Detached first so that the teardown below cannot call back into this object while it is
    // being destroyed.
    world->setHandler(nullptr);
    // What was made since the last frame (a hazard of a kill between frames) is let go first: torn
    // down with the world, it would leave the pool holding freed objects.
    AutoreleasePool::getInstance()->clear();
    // Taking the scene down lets the world go; its destructor clears the registry and the queue.
    Director::getInstance()->reset();
    world->release();
    AutoreleasePool::getInstance()->clear();
}

bool HeadlessBattle::start() {
    // Seeded before the world is created, so draws made during its creation repeat too.
    srand48(options.seed);
    DataCenter* profile = DataCenter::getInstance();
    profile->currMode = options.mode;
    profile->currSeason = options.season;
    profile->currLevel = options.level;
    if (options.heroGun > 0) {
        armHeroGun();
    }
    world = GameWorld::create();
    if (world == nullptr) {
        return false;
    }
    // This object's own reference, beside the scene's; the destructor gives it back after the
    // director's reset.
    world->retain();
    world->setHandler(this);
    scene = Scene::create();
    scene->addChild(world, 0);
    Director::getInstance()->runWithScene(scene);
    // The scene enters in this frame; the world's update runs from the next one.
    stepFrames(1);
    return true;
}

void HeadlessBattle::armHeroGun() const {
    HeroData& hero = DataCenter::getInstance()->getHeroData();
    hero.guns[options.heroGun] = kAmmunition;
    hero.armedGuns[1] = options.heroGun;
    hero.currSlotId = 1;
    hero.packs[kUnlimitedAmmoPack] = 1;
}

void HeadlessBattle::standStill() { world->onStopMove(ControllerType::Move); }

void HeadlessBattle::moveHero(const Vec2& direction) { world->onMove(ControllerType::Move, direction); }

void HeadlessBattle::fireAt(const Vec2& direction) { world->onMove(ControllerType::Shoot, direction); }

void HeadlessBattle::fireAtNearestEnemy() {
    const Vec2 from = getHero()->getPosition();
    GameBot* nearest = nullptr;
    float nearestSq = 0;
    for (GameBot* enemy : getEnemies()) {
        const float distanceSq = (enemy->getPosition() - from).lengthSquared();
        if (!enemy->isDead() && (nearest == nullptr || distanceSq < nearestSq)) {
            nearest = enemy;
            nearestSq = distanceSq;
        }
    }
    // Below a squared distance of 1e-6, about 0.001 units, there is no usable direction to
    // normalize, so the hero stops firing as for an empty field.
    if (nearest == nullptr || nearestSq < 1e-6f) {
        stopFiring();
        return;
    }
    fireAt((nearest->getPosition() - from).normalized());
}

void HeadlessBattle::stopFiring() { world->onStopMove(ControllerType::Shoot); }

void HeadlessBattle::stepFrames(int count) {
    Director* director = Director::getInstance();
    for (int i = 0; i < count; ++i) {
        director->mainLoop(kFrameSeconds);
        ++frames;
    }
}

// framesIn rounds to the nearest frame: 0.11 s is 6.6 frames and steps 7.
void HeadlessBattle::stepSeconds(float seconds) { stepFrames(framesIn(seconds)); }

Hero* HeadlessBattle::getHero() const { return world->getHero(); }

const std::vector<GameBot*>& HeadlessBattle::getEnemies() const { return world->getEnemies(); }

float HeadlessBattle::getBattleClock() const { return DataCenter::getInstance()->battleTime; }

int HeadlessBattle::getKills() const { return world->getKilledEnemies(); }

void HeadlessBattle::onChangePlayerHurt(float hpPercent, int) {
    // The flag is never cleared, so the hero stays counted as dead even if health rises later.
    if (hpPercent <= 0) {
        heroDead = true;
    }
}

HeadlessBattle::Outcome HeadlessBattle::getOutcome() const {
    // Order decides ties: a hero who died in a battle also reported as won counts as dead. Running
    // out of time matters in kModeTD alone.
    if (heroDead) {
        return Outcome::HeroDead;
    }
    if (winReports > 0) {
        return Outcome::Won;
    }
    if (options.mode == GameWorld::kModeTD && world->getTDTime() <= 0) {
        return Outcome::TimeUp;
    }
    return Outcome::Running;
}
