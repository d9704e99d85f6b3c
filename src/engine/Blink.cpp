#include "engine/Blink.h"

#include <cmath>

#include "engine/Node.h"

Blink* Blink::create(float duration, unsigned blinks) { return adoptAutoreleased(new Blink(duration, blinks)); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float progress) {
    if (progress >= 1) {
        getTarget()->setVisible(originalVisible_);
        return;
    }
    // Each blink is one slice: off for its first half, on for the second.
    float slice = 1.0f / float(blinks_);
    float within = std::fmod(progress, slice);
    getTarget()->setVisible(within >= slice / 2);
}

void Blink::stop() {
    if (Node* target = getTarget()) target->setVisible(originalVisible_);
    ActionInterval::stop();
}
