#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

// Sprite frames shown one after another, each for delayPerUnit seconds.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    // Frames named by a printf pattern with one integer, such as "zombie_walk%04d.png", numbered
    // first .. first + count - 1, looked up in the SpriteFrameCache (a missing frame shows the
    // cache's placeholder). A pattern without exactly one integer field is reported and gives an
    // animation with no frames.
    static Animation* createWithFramePattern(const std::string& pattern, int first, int count, float delayPerUnit);

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // When set, the sprite shows the frame it had before once the animation ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // One pass through every frame, times the loops.
    float getDuration() const { return delayPerUnit_ * float(frames_.size()) * float(loops_); }
    // The frame shown at a progress in [0, 1] of the whole duration (the last at 1), or -1 without
    // frames. A frame boundary reached by summed frame times counts as reached (a little slack).
    // Inline: a crowd's bodies ask every frame.
    long frameIndexAt(float progress) const {
        if (frames_.empty()) return -1;
        const long frameCount = long(frames_.size());
        if (progress >= 1) return frameCount - 1;
        const long total = frameCount * long(loops_ > 1 ? loops_ : 1);
        const long step = long(double(progress) * double(total) + 1e-4);
        const long last = step < total - 1 ? step : total - 1;
        return last < frameCount ? last : last % frameCount;
    }
    Animation* clone() const;

private:
    Animation() = default;
    ~Animation() override;

    std::vector<SpriteFrame*> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};
