#pragma once

#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Sprite.h"

class Action;

// A sprite of the battle's floor prints and small effects that the world reuses. Its throw, rise,
// fade-out and showing time are time stamps on a clock (the battle clock), turned into an offset
// and an opacity only when it is drawn: thousands of them cost nothing per frame. A look that
// needs frames (a body falling) runs one kept action, built on first use.
class EffectSprite : public Sprite {
public:
    // clock: seconds, read whenever the sprite is drawn; it must outlive the sprite.
    static EffectSprite* create(const std::string& frameName, const float& clock);

    // Runs the kept look action, built by `build` the first time.
    void playLook(const std::function<Action*()>& build);

    // Lands at position + delta; drawn moving there from position over the seconds.
    void throwBy(float seconds, const Vec2& delta);
    // From the opacity it has now down to nothing over the seconds.
    void fadeOut(float seconds);
    bool isFadedOut() const;
    // Drawn for the seconds from now, then not (still visible as a node, until reused).
    void showFor(float seconds);
    // Visible and within its showing time, if it has one.
    bool isShowing() const;
    // Back to a still, opaque sprite with no time stamps: for a sprite taken from a pool.
    void settle();

    // What it draws now.
    uint8_t getOpacityNow() const;
    Vec2 getDrawnPosition() const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    explicit EffectSprite(const float& clock) : clock(clock) {}
    ~EffectSprite() override;

private:
    static constexpr float kNever = -1;

    const float& clock;
    Action* look = nullptr;
    Vec2 throwLag;                 // where it is drawn at the throw's start, from its position
    float throwStart = kNever, throwSeconds = 0;
    float fadeStart = kNever, fadeSeconds = 0;
    uint8_t fadeFrom = 255;
    float hideAt = kNever;
};
