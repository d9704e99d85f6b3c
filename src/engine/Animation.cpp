#include "engine/Animation.h"

#include <cstdio>

#include "engine/SpriteFrameCache.h"

Animation* Animation::create() { return adoptAutoreleased(new Animation()); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

Animation* Animation::createWithFramePattern(const std::string& pattern, int first, int count, float delayPerUnit) {
    Animation* animation = create();
    animation->delayPerUnit_ = delayPerUnit;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    std::vector<char> name(pattern.size() + 32);
    for (int number = first; number < first + count; ++number) {
        std::snprintf(name.data(), name.size(), pattern.c_str(), number);
        animation->addSpriteFrame(cache->getSpriteFrameByName(name.data()));
    }
    return animation;
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

Animation* Animation::clone() const {
    Animation* copy = createWithSpriteFrames(frames_, delayPerUnit_, loops_);
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}
