#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

class Action;
class GameWorld;
class Sprite;

// A pickup lying on the field: gold flies to the hero once the hero comes near, power-ups are taken
// on contact; a Msg_PickProp telegram carries it to the hero. The world reuses finished ones.
class Prop : public Layer {
public:
    enum Type {
        Around = 0,
        Hp = 1,
        Ice = 2,
        Nuclear = 3,
        Shield = 4,
        Speed = 5,
        Vrille = 6,
        Time = 7,
        Gold = 8,
    };

    // Gold steps this many points a frame toward the hero once flying.
    static constexpr float kFlySpeed = 6.0f;
    static constexpr float kLifetime = 10.0f;
    static constexpr float kHpLifetime = 15.0f;
    static constexpr float kFadeSeconds = 3.0f;
    static constexpr float kCheckSeconds = 0.1f;

    static Prop* create(GameWorld* world, Type kind, int value, float scale);
    // Starts a new life as another pickup (a finished one taken from the world's pool).
    void reset(Type kind, int value, float scale);

    // Once per frame, from the world.
    void Update(float dt);
    // Gold flies to the hero after the given seconds wherever the hero is (the fullscreen item).
    void WaitSeconds(float seconds);

    Type getKind() const { return kind; }
    // The gold amount for gold, 1 for power-ups.
    int getValue() const { return value; }
    float getPropScale() const { return scale; }
    float getLifetime() const { return lifetime; }
    bool isFinished() const { return finished; }
    bool isFlying() const { return flying; }
    void setFlying(bool value) { flying = value; }
    Sprite* getSprite() const { return sprite; }

protected:
    Prop(GameWorld* world, Type kind, int value, float scale);
    ~Prop() override;
    bool init() override;

private:
    // Tells the hero it reached this pickup and ends the pickup.
    void pickUp();
    // The kind's frame, its size or pulse, a full lifetime.
    void startLife();

    GameWorld* world;
    Type kind;
    int value;
    float scale;
    float lifetime = kLifetime;
    bool finished = false;
    bool flying = false;
    float flySpeed = kFlySpeed;
    Vec2 toHero;
    float checkTimer = 0;
    Sprite* sprite = nullptr;
    Action* pulse = nullptr;  // power-ups, retained and rerun for each life
    Action* wait = nullptr;   // the fullscreen item's pull, likewise
    float waitSeconds = 0;
};
