#pragma once

#include <string>

#include "enemies/EnemyKind.h"
#include "enemies/EnemyState.h"

// The spitter (enemy id 3): bites at close range and, whenever its spit is ready and the hero is out
// of reach, spits a blob of goo ahead of itself.
class GooZombie : public EnemyKind<GooZombie> {
public:
    static constexpr float kSpitCoolDown = 1.5f;

    static GooZombie* create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record);

    // The bite lands only on a hero in reach.
    void checkAttackTarget() override;
    // The spit animation once then its done flag; the spit half-way.
    void playFarAttackAnimation();
    // Goo flies along the heading, 150 to 350 points, wherever the hero is.
    void spitToTarget();

    float getSpitCoolDown() const { return spitCoolDown; }
    bool isFarAttackAniDone() const { return farAttackAniDone; }

protected:
    enum Track : size_t { kSpitTrack };

    using EnemyKind::EnemyKind;

    BodyLook getBodyLook() const override;
    void initAnimation() override;
    void initStateMachine() override;
    void resetLifeState() override {
        spitCoolDown = kSpitCoolDown;
        farAttackAniDone = false;
    }
    void updateTimers(float dt) override { spitCoolDown -= dt; }
    float getReach() const override { return 40.0f; }
    void showDeathAnimation() override;

private:
    // The spit: the claw look, with the glob thrown half-way through it.
    Action* buildSpitTrack();

    std::string farAttackAniName;
    float spitCoolDown = kSpitCoolDown;
    bool farAttackAniDone = false;
};

class GooZombieStateWalk : public EnemyState<GooZombie, GooZombieStateWalk> {
public:
    void Enter(GooZombie* owner) override;
    void Execute(GooZombie* owner, float dt) override;
};

class GooZombieStateAttack : public EnemyState<GooZombie, GooZombieStateAttack> {
public:
    void Enter(GooZombie* owner) override;
    void Execute(GooZombie* owner, float dt) override;
};

class GooZombieStateFarAttack : public EnemyState<GooZombie, GooZombieStateFarAttack> {
public:
    void Enter(GooZombie* owner) override;
    void Execute(GooZombie* owner, float dt) override;
};
