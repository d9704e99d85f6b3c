/*
 * Flies a short-lived bullet whose radius and hit message come from a small table keyed by kind.
 * startByTarget records the starting point, and Update ends the bullet once it is far enough from
 * there.
 */
#include "combat/ProjectileShortRange.h"

#include "combat/GameBot.h"
#include "entity/Geometry2D.h"
#include "entity/MessageType.h"

namespace {
struct ShortRangeRow {
    int kind;
    float radius;
    int message;
};

constexpr ShortRangeRow kRows[] = {
    {104, 30.0f, Msg_Hit},
    {105, 35.0f, Msg_IceHit},
};

// A kind without a row gets the first one: 200 would become kind 104 with radius 30 and Msg_Hit.
const ShortRangeRow& rowOf(int kind) {
    for (const ShortRangeRow& row : kRows) {
        if (row.kind == kind) {
            return row;
        }
    }
    return kRows[0];
}
}  // namespace

ProjectileShortRangeBase::ProjectileShortRangeBase(GameWorld* world, int kind)
    : GameProjectile(world, rowOf(kind).kind, rowOf(kind).radius) {
    hitMessage = rowOf(kind).message;
    showsHitEffects = false;
}

void ProjectileShortRangeBase::startByTarget(GameBot* shooterBot, const Vec2& direction, float damageValue,
                                             float speed, float pierceChance, float critChance) {
    GameProjectile::startByTarget(shooterBot, direction, damageValue, speed, pierceChance, critChance);
    setPosition(shooterBot->getShootPos());
    // Taken after setPosition, because the reach is measured from the muzzle.
    startPos = getPosition();
}

void ProjectileShortRangeBase::Update(float dt) {
    if (finished) {
        return;
    }
    flyStraight(dt);
    // Comparing squares avoids a root: the bullet ends at 122500 or more. The test follows the
    // move, so the last step may overshoot 350.
    if (Vec2DDistanceSq(startPos, getPosition()) >= kReach * kReach) {
        finished = true;
    }
}
