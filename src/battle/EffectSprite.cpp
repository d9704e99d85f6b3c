#include "battle/EffectSprite.h"

#include "battle/ReusableMoveBy.h"
#include "engine/SpriteFrameCache.h"

EffectSprite* EffectSprite::create(const std::string& frameName) {
    EffectSprite* sprite = new EffectSprite();
    // A missing frame still gives a sprite (the cache answers with its placeholder).
    sprite->initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
    sprite->autorelease();
    return sprite;
}

EffectSprite::~EffectSprite() {
    for (Action* action : kept) {
        if (action != nullptr) {
            action->release();
        }
    }
    if (throwAction != nullptr) {
        throwAction->release();
    }
}

void EffectSprite::play(Slot slot, const std::function<Action*()>& build) {
    prepare(slot, build);
    runAction(kept[slot]);
}

void EffectSprite::prepare(Slot slot, const std::function<Action*()>& build) {
    Action*& action = kept[slot];
    if (action == nullptr) {
        action = build();
        action->retain();
    }
}

void EffectSprite::moveBy(float seconds, const Vec2& delta) {
    if (throwAction == nullptr || throwAction->getDuration() != seconds) {
        if (throwAction != nullptr) {
            throwAction->release();
        }
        throwAction = ReusableMoveBy::create(seconds);
        throwAction->retain();
    }
    throwAction->setDistance(delta);
    runAction(throwAction);
}
