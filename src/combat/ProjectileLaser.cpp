/*
 * Fires a straight-flying bolt drawn as a sprite. The look picks the image once in init, while
 * each startByTarget sets the rotation and muzzle position anew, and Update then only moves the
 * bolt.
 */
#include "combat/ProjectileLaser.h"

#include "combat/GameBot.h"
#include "entity/Geometry2D.h"

namespace {
constexpr float kRadius = 3.0f;
constexpr int kBatchZOrder = 19;
// The bolt leaves the gun ahead of the body and, like every shot, right of the facing.
constexpr float kMuzzleAhead = 15.0f;
constexpr float kMuzzleRight = 6.0f;
}  // namespace

ProjectileLaser* ProjectileLaser::create(GameWorld* world, int look) {
    auto* laser = new ProjectileLaser(world, look);
    if (!laser->init()) {
        laser->release();
        return nullptr;
    }
    return adoptAutoreleased(laser);
}

ProjectileLaser::ProjectileLaser(GameWorld* world, int look) : GameProjectile(world, kKind, kRadius), look(look) {}

bool ProjectileLaser::init() {
    if (!GameProjectile::init()) {
        return false;
    }
    addBulletSprite(look == 1 ? "laser-S.png" : "laser-Red.png", Vec2(0.5f, 0.5f), kBatchZOrder);
    return true;
}

void ProjectileLaser::startByTarget(GameBot* shooterBot, const Vec2& direction, float damageValue, float speed,
                                    float pierceChance, float critChance) {
    GameProjectile::startByTarget(shooterBot, direction, damageValue, speed, pierceChance, critChance);
    // Set once per shot, which is enough because the heading does not turn in flight.
    setRotation(headingToDegree(getHeading()));
    const Vec2 facing = shooterBot->getFacing();
    // The offset follows the shooter's facing, not the bolt's heading. (y, -x) is the facing
    // turned a quarter clockwise: facing (0, 1) gives right (1, 0) and a start 6 right of and 15
    // ahead of the body.
    setPosition(shooterBot->getPosition() + facing * kMuzzleAhead + Vec2(facing.y, -facing.x) * kMuzzleRight);
}

void ProjectileLaser::Update(float dt) {
    if (finished) {
        return;
    }
    flyStraight(dt);
}
