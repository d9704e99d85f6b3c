#pragma once

#include "engine/Geometry.h"
#include "entity/BaseGameEntity.h"

// An entity with motion state: combatants, projectiles and hazards build on it. The position itself
// belongs to the scene-graph node of the derived class.
class MovingEntity : public BaseGameEntity {
public:
    // heading is normalised and taken as both heading and facing; a zero vector means straight up (0, 1).
    MovingEntity(float boundingRadius, float maxSpeed, float maxTurnRate, const Vec2& heading);

    // The current speed limit in points per second; combatants override it (frozen, slowed, ...).
    virtual float getSpeed() const;

    // Direction of travel, a unit vector.
    const Vec2& getHeading() const { return heading; }
    void setHeading(const Vec2& value) { heading = value; }
    // Where the body looks and aims, a unit vector turned separately from the heading.
    const Vec2& getFacing() const { return facing; }
    void setFacing(const Vec2& value) { facing = value; }
    // Points per second; (0, 0) at construction.
    const Vec2& getVelocity() const { return velocity; }
    void setVelocity(const Vec2& value) { velocity = value; }

    float getMaxSpeed() const { return maxSpeed; }
    void setMaxSpeed(float value) { maxSpeed = value; }
    // Largest angle in radians one turning step may rotate the heading or the facing.
    float getMaxTurnRate() const { return maxTurnRate; }
    void setMaxTurnRate(float value) { maxTurnRate = value; }
    // Body radius in points for contact and overlap tests.
    float getBoundingRadius() const { return boundingRadius; }
    void setBoundingRadius(float value) { boundingRadius = value; }

private:
    Vec2 heading;
    Vec2 facing;
    Vec2 velocity;
    float maxSpeed;
    float maxTurnRate;
    float boundingRadius;
};
