#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

#include <cstdint>

class GameWorld;
class ProgressTimer;
class Sprite;

// The floating HP bar above an enemy. Its background lives in the world's effects node (so bodies
// never draw over it); the fill is the background's child.
class BloodBar : public Layer {
public:
    static BloodBar* create(GameWorld* world);
    bool init() override;

    // Where the background sits relative to the bar's position.
    void setOffset(const Vec2& value);
    const Vec2& getOffset() const { return offset; }
    // false: always fully visible; true: shown only for a while after each hit.
    void setAutoHide(bool value);
    bool getAutoHide() const { return autoHide; }
    // A hit: shows rate (0 to 1) and, with auto-hide, fades in, waits 2 s and fades out. The world
    // moves the fade on after the rest of its frame, where the action step used to.
    void onHurt(float rate);
    // One step of the fade of the last hit; false once it is over.
    bool advanceFade(float dt);

    // The background follows only while the bar shows.
    void setPosition(const Vec2& position) override;
    // Always, or until the fade-out after the last hit has ended.
    bool isShowing() const;
    using Node::setPosition;
    void setScale(float scale) override;
    using Node::setScale;
    // Hiding resets the bar for the combatant's next life from the pool.
    void setVisible(bool visible) override;

    Sprite* getBackground() const { return background; }
    ProgressTimer* getBar() const { return bar; }

protected:
    explicit BloodBar(GameWorld* world);
    ~BloodBar() override;

private:
    // Both sprites' opacity at a progress of the current fade stage, from where each stood when the
    // stage began.
    void showFade(uint8_t target, float progress);

    Sprite* background = nullptr;
    ProgressTimer* bar = nullptr;
    GameWorld* world;
    Vec2 offset;
    bool autoHide = true;
    // The fade after a hit: its stage (-1: none), whether the stage has begun, the stage's time and
    // the opacities it began from.
    int fadeStage = -1;
    bool fadeStageBegun = false;
    bool fadeListed = false;  // in the world's list of fading bars
    double fadeElapsed = 0;
    uint8_t backgroundFrom = 0;
    uint8_t barFrom = 0;
    float hideAt = 0;  // battle clock at which the last hit's fade-out ends
};
