/*
 * Adds a share of turn_ to the angle read at the start, so each update sets a whole new angle and
 * rounding errors do not pile up.
 */
#include "engine/RotateBy.h"

#include "engine/Node.h"

RotateBy* RotateBy::create(float duration, float degrees) { return adoptAutoreleased(new RotateBy(duration, degrees)); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = target->getRotation();
}

void RotateBy::update(float progress) { getTarget()->setRotation(startAngle_ + turn_ * progress); }
