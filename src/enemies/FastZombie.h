/*
 * Declares an enemy whose walking, attacking and being hurt come from shared walker templates
 * instantiated for its own type. The overridden machine hooks pass control to the machine held
 * inside the enemy.
 */
#pragma once

#include "enemies/Enemy.h"
#include "enemies/WalkerStates.h"

// The runner (enemy id 4): a quick orange zombie that flinches like the plain one.
class FastZombie : public Enemy {
public:
    static FastZombie* create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record);

    StateMachine<FastZombie>* getStateMachine() const { return machine.get(); }

protected:
    FastZombie(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record);

    BodyLook getBodyLook() const override;
    void initAnimation() override;
    void initStateMachine() override;
    void updateStateMachine(float dt) override;
    bool handleStateMessage(const Telegram& telegram) override;
    void changeToGetHurt() override;
    bool flinches() const override { return true; }
    void showDeathAnimation() override;

private:
    // Held by value, so it ends with the enemy, and a pointer from getStateMachine must not be
    // kept longer than that.
    WalkerMachine<FastZombie> machine;
};

using FastZombieStateWalk = WalkerStateWalk<FastZombie>;
using FastZombieStateAttack = WalkerStateAttack<FastZombie>;
using FastZombieStateGetHurt = WalkerStateGetHurt<FastZombie>;
