/*
 * Reuses the relative move by measuring the distance when the action starts, so whatever moved the
 * target before then does not spoil the arrival.
 */
#include "engine/MoveTo.h"

#include "engine/Node.h"

MoveTo* MoveTo::create(float duration, const Vec2& destination) {
    return adoptAutoreleased(new MoveTo(duration, destination));
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    setDelta(destination_ - target->getPosition());
}

void MoveTo::update(float progress) {
    if (progress >= 1) {
        getTarget()->setPosition(destination_);  // land on the point, not a rounding step away
        return;
    }
    MoveBy::update(progress);
}
