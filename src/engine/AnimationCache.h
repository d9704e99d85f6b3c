#pragma once

#include <string>
#include <unordered_map>

#include "engine/Animation.h"

// Animations built once and kept by name for the whole process.
class AnimationCache {
public:
    static AnimationCache* getInstance();

    void addAnimation(Animation* animation, const std::string& name);
    // nullptr when no animation has that name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;
    ~AnimationCache();
    std::unordered_map<std::string, Animation*> animations_;
};
