#pragma once

#include <string>

#include "enemies/EnemyKind.h"
#include "enemies/EnemyState.h"

// The crawler (enemy ids 5 and 6): explodes on contact, hurting the hero and killing itself.
class Worm : public EnemyKind<Worm> {
public:
    enum class Type { One = 1, Two = 2 };

    static constexpr float kAttackCoolDown = 1.5f;

    static Worm* create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record, Type variant);

    // Damage as the frame's, but a worm never shows up as the last enemy hit.
    bool handleMessage(const Telegram& telegram) override;

    // Counts the cool-down down and explodes on a hero it touches.
    void crawl(float dt);

protected:
    Worm(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record, Type variant)
        : EnemyKind(world, batchNode, record), variant(variant) {}

    BodyLook getBodyLook() const override;
    void initAnimation() override;
    void initStateMachine() override;
    void resetLifeState() override { attackCoolDown = 0; }
    void changeToGetHurt() override;
    bool flinches() const override { return true; }
    // Ice only damages a worm.
    float getFreezeSeconds() const override { return 0.0f; }
    void showDeathAnimation() override;

private:
    Type variant;
    float attackCoolDown = 0;
};

class WormStateWalk : public EnemyState<Worm, WormStateWalk> {
public:
    void Enter(Worm* owner) override;
    void Execute(Worm* owner, float dt) override;
    void Exit(Worm* owner) override;
};

class WormStateGetHurt : public EnemyState<Worm, WormStateGetHurt> {
public:
    void Enter(Worm* owner) override;
    void Execute(Worm* owner, float dt) override;
};
