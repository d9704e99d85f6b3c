#pragma once

#include <vector>

#include "combat/GameProjectile.h"

class Sprite;

// The rocket: on contact it hurts its victim and everything else within the blast radius by the
// same amount, except the one who fired it.
class ProjectileRPG : public GameProjectile {
public:
    static constexpr int kKind = 100;
    static constexpr float kBlastRadius = 100.0f;

    static ProjectileRPG* create(GameWorld* world);
    bool init() override;
    void Update(float dt) override;
    void startByTarget(GameBot* shooter, const Vec2& direction, float damage, float speed, float pierce,
                       float crit) override;

private:
    explicit ProjectileRPG(GameWorld* world);

    void explode(const Vec2& impact, const GameBot* victim, bool critical);

    std::vector<GameBot*> blastVictims;  // the grid's answer, copied before any telegram goes out
};
