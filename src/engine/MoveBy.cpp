#include "engine/MoveBy.h"

#include "engine/Node.h"

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return adoptAutoreleased(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = previousPosition_ = target->getPosition();
}

void MoveBy::update(float progress) {
    Node* target = getTarget();
    // Keep what others moved since the last step, so moves and shakes add up.
    Vec2 current = target->getPosition();
    startPosition_ += current - previousPosition_;
    Vec2 next = startPosition_ + delta_ * progress;
    target->setPosition(next);
    previousPosition_ = next;
}
