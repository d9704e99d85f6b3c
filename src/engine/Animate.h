#pragma once

#include "engine/ActionInterval.h"
#include "engine/Animation.h"

class Sprite;

// Plays an Animation on a sprite: frame i shows from i x delay to (i + 1) x delay.
class Animate : public ActionInterval {
public:
    // nullptr when there is nothing to run (runAction and sequences skip a nullptr).
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Animate* clone() const override { return create(animation_); }
    Animate* reverse() const override;
    Animation* getAnimation() const { return animation_; }

private:
    explicit Animate(Animation* animation);
    ~Animate() override;

    Animation* animation_;
    Sprite* sprite_ = nullptr;
    SpriteFrame* originalFrame_ = nullptr;
    long shownIndex_ = -1;
};
