#pragma once

#include "combat/EnemyThings.h"

class ParticleBatchNode;
class ParticleSystem;

// A flying flame: leaves from where it was launched towards a point, keeps flying past it, burns
// the hero at most once, and ends when it leaves the map.
class Fire : public EnemyThings {
public:
    static constexpr float kRadius = 12.0f;
    static constexpr float kSpeed = 200.0f;
    static constexpr float kDamage = 40.0f;
    // The flame draws beside the world's root node, above the battle.
    static constexpr int kFlameZOrder = 50;

    static Fire* create(GameWorld* world, const Vec2& from, const Vec2& to);

    bool init() override;
    void Update(float dt) override;
    // The flame batch moves, turns and leaves with the node.
    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    void setRotation(float degrees) override;
    void removeFromParentAndCleanup(bool cleanup) override;
    using Node::removeFromParent;

    ParticleBatchNode* getFlameBatch() const { return flameBatch; }
    ParticleSystem* getFlame() const { return flame; }

private:
    Fire(GameWorld* world, const Vec2& from, const Vec2& to);
    ~Fire() override;

    Vec2 from;
    Vec2 to;
    ParticleBatchNode* flameBatch = nullptr;  // retained: it lives in the world layer, not under this node
    ParticleSystem* flame = nullptr;
};
