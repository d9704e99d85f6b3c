/*
 * Keeps one reference to each animation under its name, from adding until it is replaced or
 * removed.
 */
#include "engine/AnimationCache.h"

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache cache;
    return &cache;
}

// The map goes with the cache at exit: what it retained goes with it, or it would be lost.
AnimationCache::~AnimationCache() { removeAllAnimations(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retained before the old entry is released, so adding the same animation again under its name
    // cannot drop its last reference in between.
    animation->retain();
    auto [slot, inserted] = animations_.try_emplace(name, animation);
    if (!inserted) {
        slot->second->release();
        slot->second = animation;
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto found = animations_.find(name);
    // No reference is added for the caller: whoever keeps the pointer past a removal or
    // replacement must retain it.
    return found == animations_.end() ? nullptr : found->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto found = animations_.find(name);
    if (found == animations_.end()) return;
    found->second->release();
    animations_.erase(found);
}

void AnimationCache::removeAllAnimations() {
    for (auto& [name, animation] : animations_) animation->release();
    animations_.clear();
}
