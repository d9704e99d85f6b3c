/*
 * Sets up what hazards share and tests a stretch of path, not just a point, against the hero.
 */
#include "combat/EnemyThings.h"

#include "battle/GameWorld.h"
#include "combat/GameBot.h"
#include "entity/Geometry2D.h"

EnemyThings::EnemyThings(GameWorld* world, float radius, float speed, float damage, const Vec2& heading)
    : MovingEntity(radius, speed, 0.0f, heading), world(world), damage(damage) {}

GameBot* EnemyThings::getIntersectingBot(const Vec2& from, const Vec2& to) const {
    GameBot* hero = world->getHero();
    if (hero == nullptr) {
        return nullptr;
    }
    // Touching exactly is no hit: radii of 20 and 12 hit at distance 31, not at 32.
    const float reach = hero->getBoundingRadius() + getBoundingRadius();
    return DistToLineSegment(from, to, hero->getPosition()) < reach ? hero : nullptr;
}
