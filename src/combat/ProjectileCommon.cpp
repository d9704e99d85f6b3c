/*
 * Fires straight-flying bullets whose size and streak come from one table row per kind.
 * Construction fixes the row, init builds the streak from it, and startByTarget readies the bullet
 * for a shot before Update moves it.
 */
#include "combat/ProjectileCommon.h"

#include "battle/GameWorld.h"
#include "combat/GameBot.h"

namespace {
struct BulletLook {
    int kind;
    float radius;
    float streakWidth;
    const char* image;
    bool fastMode;
};

constexpr BulletLook kLooks[] = {
    {1, 1.5f, 3.7f, "ui2/bulletYellow.png", false},
    {2, 3.5f, 4.7f, "ui2/bulletYellow.png", true},
    {3, 1.5f, 10.0f, "ui2/bulletBlue.png", true},
    {4, 3.5f, 16.0f, "ui2/bulletBlue.png", true},
    {5, 1.5f, 10.0f, "ui2/bulletGreen.png", true},
    {6, 3.5f, 16.0f, "ui2/bulletGreen.png", true},
    {7, 1.5f, 10.0f, "ui2/bulletFire.png", true},
    {8, 3.5f, 16.0f, "ui2/bulletFire.png", true},
    {9, 10.0f, 50.0f, "ui2/bulletFire.png", true},
};

// A kind without a row gets the first row, so the returned reference is valid for any number.
const BulletLook& lookOf(int kind) {
    for (const BulletLook& look : kLooks) {
        if (look.kind == kind) {
            return look;
        }
    }
    return kLooks[0];
}
}  // namespace

// Passes the row's own kind to the base rather than the argument: kind 12 is handed on as 1, which
// keeps number, radius and streak from the same row.
ProjectileCommon::ProjectileCommon(GameWorld* world, int kind)
    : GameProjectile(world, lookOf(kind).kind, lookOf(kind).radius) {}

bool ProjectileCommon::init() {
    if (!GameProjectile::init()) {
        return false;
    }
    const BulletLook& look = lookOf(type);
    addStreak(look.streakWidth, look.image, look.fastMode);
    return true;
}

void ProjectileCommon::startByTarget(GameBot* shooterBot, const Vec2& direction, float damageValue, float speed,
                                     float pierceChance, float critChance) {
    GameProjectile::startByTarget(shooterBot, direction, damageValue, speed, pierceChance, critChance);
    restartStreak();
    setPosition(shooterBot->getShootPos());
}

void ProjectileCommon::Update(float dt) {
    if (finished) {
        return;
    }
    flyStraight(dt);
}
