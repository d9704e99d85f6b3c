/*
 * Builds lists of sprite frames, from given frames or from numbered names in the frame cache, and
 * owns a reference to each frame. All the ways of building go through addSpriteFrame, which
 * retains what the destructor later releases. The factories hand out autoreleased objects, so a
 * caller that keeps one must retain it.
 */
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

namespace {
// True when the pattern holds exactly one integer conversion (flags and width allowed) and no other,
// so it can be handed to snprintf with one int.
bool isFramePattern(const std::string& pattern) {
    int conversions = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        // A doubled percent sign prints as one and takes no argument, so it is not counted.
        if (++i < pattern.size() && pattern[i] == '%') continue;
        while (i < pattern.size() && (pattern[i] == '0' || pattern[i] == '-' || pattern[i] == '+' || pattern[i] == ' '))
            ++i;
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') ++i;
        // Anything else, such as %s, %ld or %.2d, is refused, because snprintf is given just one
        // plain int. For "walk%04d.png" the 0 is skipped as a flag and the 4 as width, and d makes
        // the count 1.
        if (i >= pattern.size() || (pattern[i] != 'd' && pattern[i] != 'i')) return false;
        ++conversions;
    }
    return conversions == 1;
}
}  // namespace

Animation* Animation::createWithFramePattern(const std::string& pattern, int first, int count, float delayPerUnit) {
    Animation* animation = create();
    animation->delayPerUnit_ = delayPerUnit;
    if (!isFramePattern(pattern)) {
        std::fprintf(stderr, "animation frame pattern needs one integer field (like %%04d): %s\n", pattern.c_str());
        return animation;
    }
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    std::vector<char> name(pattern.size() + 32);
    // With first 3 and count 2 this asks for 3 and 4; a count of zero or less adds nothing.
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
    // The copy has its own list but shares the frames, each retained once more.
    Animation* copy = createWithSpriteFrames(frames_, delayPerUnit_, loops_);
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}
