#pragma once

#include <set>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "entity/MovingEntity.h"

class GameBot;
class GameWorld;

// What an enemy leaves on the field to hurt the hero from afar: acid puddles and flying fire. The
// world keeps them in its hazard list, calls Update every frame and takes out the finished ones.
// They only ever hurt the hero, with telegrams from sender 0.
class EnemyThings : public Layer, public MovingEntity {
public:
    static constexpr int kTypeGoo = 0;
    static constexpr int kTypeFire = 1;
    // Seconds between two contact checks.
    static constexpr float kCheckInterval = 0.17f;

    virtual int getType() const { return type; }
    void Update(float dt) override = 0;

    // The hero when it is closer to the segment from-to than its radius plus the hazard's, else null.
    GameBot* getIntersectingBot(const Vec2& from, const Vec2& to) const;

    bool isFinished() const { return finished; }
    float getDamage() const { return damage; }
    float getCheckTimer() const { return checkTimer; }
    const std::set<int>& getHitIds() const { return hitIds; }

protected:
    EnemyThings(GameWorld* world, float radius, float speed, float damage, const Vec2& heading);

    bool finished = false;
    GameWorld* world;
    // Its address travels in the telegrams, so it lives as long as the hazard.
    float damage;
    int type = kTypeGoo;
    float checkTimer = 0;
    std::set<int> hitIds;
};
