/*
 * Sets up the shared motion state; normalising happens only here, the setters store vectors as
 * given.
 */
#include "entity/MovingEntity.h"

namespace {
Vec2 unitHeading(const Vec2& heading) {
    const Vec2 unit = heading.normalized();
    return unit == Vec2() ? Vec2(0.0f, 1.0f) : unit;
}
}  // namespace

// facing copies this->heading, so heading must stay declared before it.
MovingEntity::MovingEntity(float boundingRadius, float maxSpeed, float maxTurnRate, const Vec2& heading)
    : heading(unitHeading(heading)),
      facing(this->heading),
      maxSpeed(maxSpeed),
      maxTurnRate(maxTurnRate),
      boundingRadius(boundingRadius) {}

float MovingEntity::getSpeed() const { return maxSpeed; }
