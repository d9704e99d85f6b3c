/*
 * Fills a loading bar linearly between two percents over the action's duration.
 */
#include "battle/ProgressTo.h"

#include "engine/LoadingBar.h"

ProgressTo* ProgressTo::create(float duration, float targetPercent) {
    return adoptAutoreleased(new ProgressTo(duration, targetPercent));
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A target that is not a LoadingBar leaves bar null, and update then does nothing.
    bar = dynamic_cast<LoadingBar*>(target);
    startPercent = 0;
    if (bar != nullptr && bar->getPercent() < 100) startPercent = bar->getPercent();
}

void ProgressTo::update(float progress) {
    if (bar != nullptr) bar->setPercent(startPercent + (targetPercent - startPercent) * progress);
}
