#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/SpriteFrame.h"

// Every sprite frame registered from atlases, found by name.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Registers every frame of an atlas file (format: docs/atlas-format.md). False when unreadable.
    bool addSpriteFramesWithFile(const std::string& atlasPath);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool hasSpriteFrame(const std::string& name) const;

    // Never null: a frame that is not registered counts as a miss (reported once per name on
    // stderr) and is answered with a visible placeholder.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    int getMissCount() const { return missCount_; }

    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    SpriteFrame* placeholder();

    std::unordered_map<std::string, SpriteFrame*> frames_;
    std::unordered_set<std::string> reportedMisses_;
    SpriteFrame* placeholder_ = nullptr;
    int missCount_ = 0;
};
