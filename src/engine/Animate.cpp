/*
 * Turns an action's progress into frame changes on a sprite. Starting remembers the sprite and its
 * present frame, each update asks the animation which frame is due, and stopping may put the
 * remembered frame back. The animation and that frame are retained for as long as this action
 * needs them.
 */
#include "engine/Animate.h"

#include <vector>

#include "engine/Sprite.h"

Animate* Animate::create(Animation* animation) {
    return animation ? adoptAutoreleased(new Animate(animation)) : nullptr;
}

// The duration is read once here, so frames, delay and loops must be set before the action is
// created.
Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), animation_(animation) {
    animation_->retain();
}

Animate::~Animate() {
    animation_->release();
    if (originalFrame_) originalFrame_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A target that is not a Sprite gives null, and update and stop then leave it unchanged.
    sprite_ = dynamic_cast<Sprite*>(target);
    if (originalFrame_) originalFrame_->release();
    originalFrame_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    if (originalFrame_) originalFrame_->retain();
    // No frame has index -1, so the first update after a start sets its frame even when that is
    // frame 0.
    shownIndex_ = -1;
}

void Animate::update(float progress) {
    if (!sprite_) return;
    const long index = animation_->frameIndexAt(progress);
    if (index < 0 || index == shownIndex_) return;
    shownIndex_ = index;
    sprite_->setSpriteFrame(animation_->getFrames()[size_t(index)]);
}

void Animate::stop() {
    if (sprite_ && originalFrame_ && animation_->getRestoreOriginalFrame()) sprite_->setSpriteFrame(originalFrame_);
    sprite_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    Animation* backwards = Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    backwards->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(backwards);
}
