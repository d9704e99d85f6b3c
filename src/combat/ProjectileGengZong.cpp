/*
 * Fires a bullet that picks one target at launch and bends its heading toward it before every
 * move. Once that target is dead the bullet keeps its last heading and looks for no other.
 */
#include "combat/ProjectileGengZong.h"

#include "combat/GameBot.h"

namespace {
constexpr float kRadius = 2.0f;
constexpr float kStreakWidth = 10.0f;
}  // namespace

ProjectileGengZong* ProjectileGengZong::create(GameWorld* world) {
    auto* bullet = new ProjectileGengZong(world);
    if (!bullet->init()) {
        bullet->release();
        return nullptr;
    }
    return adoptAutoreleased(bullet);
}

ProjectileGengZong::ProjectileGengZong(GameWorld* world) : GameProjectile(world, kKind, kRadius) {}

bool ProjectileGengZong::init() {
    if (!GameProjectile::init()) {
        return false;
    }
    addStreak(kStreakWidth, "ui2/bulletFire.png", false);
    return true;
}

void ProjectileGengZong::startByTarget(GameBot* shooterBot, const Vec2& direction, float damageValue,
                                       float /*speed*/, float pierceChance, float critChance) {
    GameProjectile::startByTarget(shooterBot, direction, damageValue, kSpeed, pierceChance, critChance);
    restartStreak();
    setPosition(shooterBot->getShootPos());
    // Must follow setPosition, because the search is centred on the bullet's own position.
    target = getClosestBot(getPosition(), kLockRadius);
}

void ProjectileGengZong::turnTowardTarget() {
    if (target == nullptr || target->isDead()) {
        return;
    }
    const Vec2 toTarget = target->getPosition() - getPosition();
    // On top of the target there is no direction to turn to, so the heading stays.
    if (toTarget.lengthSquared() == 0.0f) {
        return;
    }
    // Adding two unit vectors gives their bisector: heading (1, 0) with the target toward (0, 1)
    // sums to (1, 1), a 45 degree turn. The step ignores dt, so more frames mean quicker turning.
    const Vec2 turned = getHeading() + toTarget.normalized();
    // Straight behind: half-way has no direction, so the bullet keeps its own.
    if (turned.lengthSquared() > 0.0f) {
        setHeading(turned.normalized());
    }
}

void ProjectileGengZong::Update(float dt) {
    if (finished) {
        return;
    }
    turnTowardTarget();
    flyStraight(dt);
}
