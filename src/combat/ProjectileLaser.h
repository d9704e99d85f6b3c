#pragma once

#include "combat/GameProjectile.h"

// A laser bolt: a plain bullet drawn as a sprite turned to its flight direction. Look 1 is the
// handgun's and machine gun's bolt, any other look the fan gun's red one; the look is fixed when
// the bolt is first made.
class ProjectileLaser : public GameProjectile {
public:
    static constexpr int kKind = 101;

    static ProjectileLaser* create(GameWorld* world, int look);
    bool init() override;
    void Update(float dt) override;
    void startByTarget(GameBot* shooter, const Vec2& direction, float damage, float speed, float pierce,
                       float crit) override;

    int getLook() const { return look; }

private:
    ProjectileLaser(GameWorld* world, int look);

    int look;
};
