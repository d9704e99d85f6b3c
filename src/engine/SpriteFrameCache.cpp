#include "engine/SpriteFrameCache.h"

#include <cstdio>

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string&) {
    return false;  // atlas reading lands with the property-list reader
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->retain();
    auto [slot, inserted] = frames_.try_emplace(name, frame);
    if (!inserted) {
        slot->second->release();
        slot->second = frame;
    }
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found != frames_.end()) return found->second;
    ++missCount_;
    if (reportedMisses_.insert(name).second) std::fprintf(stderr, "missing sprite frame: %s\n", name.c_str());
    return placeholder();
}

SpriteFrame* SpriteFrameCache::placeholder() {
    if (!placeholder_) {
        placeholder_ = SpriteFrame::createWithTexture(Texture2D::createPlaceholder(), "<placeholder>");
        placeholder_->setPlaceholder(true);
        placeholder_->retain();
    }
    return placeholder_;
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
}
