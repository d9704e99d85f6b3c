#pragma once

#include "combat/GameProjectile.h"

// The homing bullet: locks on to the nearest living enemy within 450 points when fired and turns
// half-way toward it every frame; with nothing to chase it flies straight.
class ProjectileGengZong : public GameProjectile {
public:
    static constexpr int kKind = 103;
    static constexpr float kSpeed = 400.0f;
    static constexpr float kLockRadius = 450.0f;

    static ProjectileGengZong* create(GameWorld* world);
    bool init() override;
    void Update(float dt) override;
    // Flies at kSpeed whatever speed the gun asks for.
    void startByTarget(GameBot* shooter, const Vec2& direction, float damage, float speed, float pierce,
                       float crit) override;

    GameBot* getTarget() const { return target; }

private:
    explicit ProjectileGengZong(GameWorld* world);

    void turnTowardTarget();

    GameBot* target = nullptr;  // not owned; pooled enemies outlive every shot of the battle
};
