/*
 * Jitters a node around a remembered position for the length of the action, on each axis with its
 * own strength.
 */
#include "battle/Shake.h"

#include "engine/Node.h"
#include "engine/Ref.h"
#include "entity/RandomNumbers.h"

namespace {
// A draw in [low, high) from the battle's one random source.
float randomBetween(float low, float high) { return low + static_cast<float>(RandFloat()) * (high - low); }
}  // namespace

Shake* Shake::create(float duration, float strengthX, float strengthY) {
    return adoptAutoreleased(new Shake(duration, strengthX, strengthY));
}

Shake* Shake::create(float duration, float strength) { return create(duration, strength, strength); }

void Shake::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    restingPosition = target->getPosition();
}

void Shake::update(float) {
    Node* target = getTarget();
    if (target == nullptr) {
        return;
    }
    // With a strength of 4 the offset lies in [-4, 4). It is added to the resting position, not
    // the current one, so steps do not add up.
    const float offsetX = randomBetween(-strengthX, strengthX);
    const float offsetY = randomBetween(-strengthY, strengthY);
    target->setPosition(restingPosition + Vec2(offsetX, offsetY));
}

void Shake::stop() {
    // Put back before the base class ends the action, while the target is still held.
    if (Node* target = getTarget()) {
        target->setPosition(restingPosition);
    }
    ActionInterval::stop();
}
