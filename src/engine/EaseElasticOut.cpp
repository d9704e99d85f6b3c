/*
 * Wraps an interval action and forwards start, update and stop to it, changing only the progress
 * on the way. The wrapper holds a reference on the inner action from construction to destruction.
 */
#include "engine/EaseElasticOut.h"

#include <cmath>
#include <numbers>

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return action ? adoptAutoreleased(new EaseElasticOut(action, period)) : nullptr;
}

EaseElasticOut::EaseElasticOut(ActionInterval* action, float period)
    : ActionInterval(action->getDuration()), inner_(action), period_(period > 0 ? period : 0.3f) {
    inner_->retain();
}

EaseElasticOut::~EaseElasticOut() { inner_->release(); }

float EaseElasticOut::curve(float progress, float period) {
    // At 1 the decay factor is still 2^-10, about 0.001, so the formula could end slightly off;
    // both ends are returned exactly instead.
    if (progress <= 0 || progress >= 1) return progress <= 0 ? 0 : 1;
    // A decaying sine around 1: starts at 0, overshoots, settles at 1.
    double shift = period / 4.0;
    return float(std::pow(2.0, -10.0 * progress) * std::sin((progress - shift) * 2 * std::numbers::pi / period) + 1);
}

void EaseElasticOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseElasticOut::update(float progress) { inner_->update(curve(progress, period_)); }

void EaseElasticOut::stop() {
    inner_->stop();
    ActionInterval::stop();
}

EaseElasticOut* EaseElasticOut::clone() const { return create(inner_->clone(), period_); }
