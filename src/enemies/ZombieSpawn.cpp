/*
 * Counts down on every frame in which the grave is alive and not frozen, then has the world create
 * an enemy where it stands. The countdown starts from the record's interval at construction and
 * again with each new life. Beyond that the grave only loops one animation, tinted by its type.
 */
#include "enemies/ZombieSpawn.h"

#include <map>

#include "battle/GameWorld.h"
#include "combat/BloodBar.h"
#include "engine/Sprite.h"

namespace {

// Every Type needs an entry: getBodyLook() reads the table with at(), which throws for a missing
// key.
const std::map<ZombieSpawn::Type, Color3B>& tintTable() {
    static const std::map<ZombieSpawn::Type, Color3B> table = {
        {ZombieSpawn::Type::Grey, {160, 160, 160}},
        {ZombieSpawn::Type::Green, {112, 233, 127}},
        {ZombieSpawn::Type::Orange, {255, 96, 15}},
    };
    return table;
}

constexpr float kDeathBloodRadius = 30.0f;
const char* const kAnimationName = "Zombie_Spawn_Ani";

}  // namespace

ZombieSpawn* ZombieSpawn::create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record, Type type) {
    return finishCreate(new ZombieSpawn(world, batchNode, record, type));
}

ZombieSpawn::ZombieSpawn(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record, Type type)
    : Enemy(world, batchNode, record), spawnType(type), spawnCountdown(record.turnRate) {}

bool ZombieSpawn::init() {
    if (!Enemy::init()) {
        return false;
    }
    bloodBar->setAutoHide(false);
    return true;
}

Enemy::BodyLook ZombieSpawn::getBodyLook() const {
    return {"zombie_spawn(1).png", std::nullopt, tintTable().at(spawnType), 1.0f, 5};
}

void ZombieSpawn::initAnimation() {
    walkAniName = kAnimationName;
    cachedAnimation(walkAniName, "zombie_spawn(%d).png", 1, 10, 0.1f);
}

// The order matters: the body advances even while frozen, but a freeze holds back the countdown,
// which resumes where it stopped.
void ZombieSpawn::Update(float dt) {
    if (isDead()) {
        return;
    }
    advanceBody(dt);
    if (countDownFreeze(dt)) {
        return;
    }
    GameBot::Update(dt);
    spawnCountdown -= dt;
    if (spawnCountdown <= 0) {
        // Starts a full interval and drops the overshoot, so one frame brings at most one enemy,
        // however long it was.
        spawnCountdown = data.turnRate;
        createZombie();
    }
}

void ZombieSpawn::createZombie() {
    if (world != nullptr) {
        world->createEnemyByID(static_cast<int>(data.damage), getPosition(), true);
    }
}

void ZombieSpawn::onSurvivedHit(const Telegram&) { playHitSound(); }

void ZombieSpawn::showDeathAnimation() { world->addDeathBloodRandRang(getPosition(), kDeathBloodRadius); }

void ZombieSpawn::pauseAnimation() { pauseBodyActions(); }

void ZombieSpawn::resumeAnimation() { resumeBodyActions(); }
