#pragma once

#include "combat/GameProjectile.h"

// The invisible bullets of the flame and frost guns: plain bullets without hit effects that end
// 350 points from where they were fired. The particle jets of the hero are their pictures.
class ProjectileShortRangeBase : public GameProjectile {
public:
    static constexpr float kReach = 350.0f;

    void Update(float dt) override;
    void startByTarget(GameBot* shooter, const Vec2& direction, float damage, float speed, float pierce,
                       float crit) override;

protected:
    ProjectileShortRangeBase(GameWorld* world, int kind);
};

template <int Kind>
class ProjectileShortRange final : public ProjectileShortRangeBase {
public:
    static ProjectileShortRange* create(GameWorld* world) {
        auto* bullet = new ProjectileShortRange(world);
        if (!bullet->init()) {
            bullet->release();
            return nullptr;
        }
        return adoptAutoreleased(bullet);
    }

private:
    explicit ProjectileShortRange(GameWorld* world) : ProjectileShortRangeBase(world, Kind) {}
};

using ProjectileFire = ProjectileShortRange<104>;
// Freezes: its hits are Msg_IceHit.
using ProjectileIce = ProjectileShortRange<105>;
