/*
 * Plays throws, fades and timed showing by storing start times and working out offset and opacity
 * from the shared clock when asked. throwBy, fadeOut and showFor only stamp; visit reads the
 * stamps when drawing, and settle clears them before reuse. kNever marks a stamp as unset, so the
 * clock must not run below zero.
 */
#include "battle/EffectSprite.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/SpriteFrameCache.h"

namespace {

// How far along a stretch that began at start and lasts seconds is, 0 to 1.
float progress(float now, float start, float seconds) {
    return seconds > 0 ? std::clamp((now - start) / seconds, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

EffectSprite* EffectSprite::create(const std::string& frameName, const float& clock) {
    EffectSprite* sprite = new EffectSprite(clock);
    // A missing frame still gives a sprite (the cache answers with its placeholder).
    sprite->initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
    sprite->autorelease();
    return sprite;
}

EffectSprite::~EffectSprite() {
    if (look != nullptr) {
        look->release();
    }
}

void EffectSprite::playLook(const std::function<Action*()>& build) {
    if (look == nullptr) {
        look = build();
        // The sprite keeps its own reference so that the action outlives each run; the destructor
        // gives it back.
        look->retain();
    }
    // A kept action runs on one target at a time: a rerun starts it over.
    stopAction(look);
    runAction(look);
}

void EffectSprite::throwBy(float seconds, const Vec2& delta) {
    // The node lands at once and only the drawing lags: thrown from (10, 0) by (30, 0) it stands
    // at (40, 0) and is drawn at (25, 0) halfway.
    setPosition(getPosition() + delta);
    throwLag = -delta;
    throwStart = clock;
    throwSeconds = seconds;
}

void EffectSprite::fadeOut(float seconds) {
    // Kept apart because visit overwrites the sprite's opacity during the fade; scaling that value
    // again each frame would fade it too fast.
    fadeFrom = getOpacity();
    fadeStart = clock;
    fadeSeconds = seconds;
}

bool EffectSprite::isFadedOut() const { return fadeStart != kNever && progress(clock, fadeStart, fadeSeconds) >= 1; }

void EffectSprite::showFor(float seconds) { hideAt = clock + seconds; }

bool EffectSprite::isShowing() const { return isVisible() && (hideAt == kNever || clock < hideAt); }

void EffectSprite::settle() {
    throwStart = fadeStart = hideAt = kNever;
    setOpacity(255);
}

uint8_t EffectSprite::getOpacityNow() const {
    if (fadeStart == kNever) {
        return getOpacity();
    }
    // Adding 0.5 rounds to the nearest whole value: a fade from 255 gives 128 halfway.
    return static_cast<uint8_t>(static_cast<float>(fadeFrom) * (1 - progress(clock, fadeStart, fadeSeconds)) + 0.5f);
}

Vec2 EffectSprite::getDrawnPosition() const {
    if (throwStart == kNever) {
        return getPosition();
    }
    return getPosition() + throwLag * (1 - progress(clock, throwStart, throwSeconds));
}

void EffectSprite::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (hideAt != kNever && clock >= hideAt) {
        return;
    }
    if (fadeStart != kNever) {
        setOpacity(getOpacityNow());
    }
    const Vec2 lag = getDrawnPosition() - getPosition();
    Sprite::visit(renderer, lag == Vec2() ? parentToWorld : AffineTransform::translation(lag.x, lag.y).then(parentToWorld));
}
