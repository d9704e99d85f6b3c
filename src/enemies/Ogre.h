#pragma once

#include "enemies/EnemyKind.h"
#include "enemies/EnemyState.h"

// The brute (enemy id 8): one heavy ground-smashing blow.
class Ogre : public EnemyKind<Ogre> {
public:
    static Ogre* create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record);

    // The ground shakes on every blow; the hero takes it only still in reach and in front.
    void checkAttackTarget() override;
    float getBloodBarScale() override { return 0.6f; }

protected:
    using EnemyKind::EnemyKind;

    BodyLook getBodyLook() const override;
    void initAnimation() override;
    void initStateMachine() override;
    float getReach() const override { return 50.0f; }
    void showDeathAnimation() override;
};

class OgreStateWalk : public EnemyState<Ogre, OgreStateWalk> {
public:
    void Enter(Ogre* owner) override;
    void Execute(Ogre* owner, float dt) override;
    void Exit(Ogre* owner) override;
};

class OgreStateAttack : public EnemyState<Ogre, OgreStateAttack> {
public:
    void Enter(Ogre* owner) override;
    void Execute(Ogre* owner, float dt) override;
};
