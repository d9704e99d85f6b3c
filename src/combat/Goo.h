#pragma once

#include "combat/EnemyThings.h"

class Action;
class ReusableMoveBy;
class Sprite;

// An acid glob: flies for a second from where it was spat to where it lands, harmless, then lies
// there as a puddle for six seconds, burning the hero who stands in it.
class Goo : public EnemyThings {
public:
    static constexpr float kRadius = 15.0f;
    static constexpr float kSpeed = 300.0f;
    static constexpr float kDamage = 10.0f;
    static constexpr float kLifetime = 6.0f;
    // The glob's frames live in this world sheet, above the enemies' sheets.
    static constexpr const char* kSheetName = "goo";
    static constexpr int kSheetZOrder = 3;

    static Goo* create(GameWorld* world, const Vec2& from, const Vec2& to);

    bool init() override;
    void Update(float dt) override;
    // The glob sprite moves, turns and leaves with the node.
    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    void setRotation(float degrees) override;
    void removeFromParentAndCleanup(bool cleanup) override;
    using Node::removeFromParent;

    // The end of the flight: from now on the puddle burns and its lifetime runs.
    void startCheckTarget() { checking = true; }
    // A finished glob out of sight, kept by the world for a later spit.
    void retire();
    // A retired glob spat again, as if new.
    void relaunch(const Vec2& from, const Vec2& to);

    bool isChecking() const { return checking; }
    float getLifetime() const { return lifetime; }
    Sprite* getGlobSprite() const { return globSprite; }
    const Vec2& getTo() const { return to; }

private:
    Goo(GameWorld* world, const Vec2& from, const Vec2& to);
    ~Goo() override;

    Vec2 from;
    Vec2 to;
    // The flight: frames and the move to where it lands, kept for every relaunch.
    void launch();

    Sprite* globSprite = nullptr;  // retained: it lives in the sheet's batch, not under this node
    Action* flight = nullptr;
    ReusableMoveBy* flightMove = nullptr;
    bool checking = false;
    float lifetime = kLifetime;
};
