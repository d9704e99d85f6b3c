#pragma once

#include "combat/GameProjectile.h"

// A plain bullet drawn as a fading streak. The nine looks differ only in the values of their row
// of the look table (ProjectileCommon.cpp).
class ProjectileCommon : public GameProjectile {
public:
    bool init() override;
    void Update(float dt) override;
    void startByTarget(GameBot* shooter, const Vec2& direction, float damage, float speed, float pierce,
                       float crit) override;

protected:
    ProjectileCommon(GameWorld* world, int kind);
};

// The nine looks by kind, each its own class so the pools and the tests can name them.
template <int Kind>
class ProjectileColour final : public ProjectileCommon {
public:
    static ProjectileColour* create(GameWorld* world) {
        auto* projectile = new ProjectileColour(world);
        if (!projectile->init()) {
            projectile->release();
            return nullptr;
        }
        return adoptAutoreleased(projectile);
    }

private:
    explicit ProjectileColour(GameWorld* world) : ProjectileCommon(world, Kind) {}
};

using ProjectileSmallYellow = ProjectileColour<1>;
using ProjectileMiddleYellow = ProjectileColour<2>;
using ProjectileSmallBlue = ProjectileColour<3>;
using ProjectileMiddleBlue = ProjectileColour<4>;
using ProjectileSmallGreen = ProjectileColour<5>;
using ProjectileMiddleGreen = ProjectileColour<6>;
using ProjectileSmallRed = ProjectileColour<7>;
using ProjectileMiddleRed = ProjectileColour<8>;
using ProjectileBigRed = ProjectileColour<9>;
