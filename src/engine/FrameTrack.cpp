/*
 * Moves an animation along by the caller's dt and puts its frames on a sprite. play resets the
 * state and shows the first frame; after that advance calls advancePass, which updates elapsed_
 * and calls show, and turns the time left over into marks or further passes.
 */
#include "engine/FrameTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"

void FrameTrack::play(Sprite* sprite, Animation* animation, bool looped) {
    sprite_ = sprite;
    animation_ = animation;
    duration_ = animation != nullptr ? std::max(0.0f, animation->getDuration()) : 0.0f;
    looped_ = looped;
    running_ = true;
    paused_ = false;
    halfWayPassed_ = false;
    // -1 matches no frame, so the first one is set even if the last play ended on the same index.
    shownIndex_ = -1;
    elapsed_ = 0;
    show(0.0f);
}

unsigned FrameTrack::advance(float dt) {
    if (!running_ || paused_) {
        return 0;
    }
    float leftover = advancePass(dt);
    if (!looped_) {
        unsigned passed = 0;
        if (leftover >= 0) {
            running_ = false;
            passed |= kEnd;
        }
        // Tested apart from the end, so one step can report both marks, as kHalfWay | kEnd = 3.
        if (!halfWayPassed_ && elapsed_ + ActionInterval::kTimeEpsilon >= duration_ / 2) {
            halfWayPassed_ = true;
            passed |= kHalfWay;
        }
        return passed;
    }
    if (leftover < 0) {
        return 0;
    }
    // As RepeatForever: the time left over past a pass's end starts the next one, at most
    // ceil(dt / duration) + 1 passes a frame, and a pass of no length gets one run per frame.
    long passesLeft = duration_ > 0 ? long(std::ceil(dt / duration_)) : 0;
    // With dt 0.25 and duration 0.1 from a fresh start, passesLeft is 3: the leftover 0.15 runs a
    // full pass, and 0.05 begins one that stays unfinished.
    while (true) {
        elapsed_ = 0;
        if (leftover <= 0 || passesLeft-- <= 0) {
            return 0;
        }
        leftover = advancePass(leftover);
        if (leftover < 0) {
            return 0;
        }
    }
}

float FrameTrack::advancePass(float dt) {
    const float left = ActionInterval::advanceTime(elapsed_, dt, duration_);
    show(left >= 0 ? 1.0f : float(elapsed_ / double(duration_)));
    return left;
}

void FrameTrack::show(float progress) {
    if (animation_ == nullptr || sprite_ == nullptr) {
        return;
    }
    const long index = animation_->frameIndexAt(progress);
    if (index < 0 || index == shownIndex_) {
        return;
    }
    shownIndex_ = index;
    sprite_->setSpriteFrame(animation_->getFrames()[size_t(index)]);
}
