#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

class Action;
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
    // A hit: shows rate (0 to 1) and, with auto-hide, fades in, waits 2 s and fades out.
    void onHurt(float rate);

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
    // The fade in, hold and fade out of a hit, built with the bar and rerun on every hit.
    static Action* buildAutoHide();
    void runAutoHide(Node* node, Action* fade);

    Sprite* background = nullptr;
    ProgressTimer* bar = nullptr;
    GameWorld* world;
    Vec2 offset;
    bool autoHide = true;
    Action* backgroundFade = nullptr;
    Action* barFade = nullptr;
    float hideAt = 0;  // battle clock at which the last hit's fade-out ends
};
