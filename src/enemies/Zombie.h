#pragma once

#include "enemies/Enemy.h"
#include "enemies/WalkerStates.h"

// The plain melee walker (enemy ids 1 and 2) and the carriers (ids 9, 10 and 11) that bring a
// companion every 3 s. Looks, flinching and companions come from the id.
class Zombie : public Enemy {
public:
    static Zombie* create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record);

    Vec2 getBloodBarOffset() override;
    float getBloodBarScale() override;

    StateMachine<Zombie>* getStateMachine() const { return machine.get(); }
    // A carrier's companion (other ids bring none).
    void createMoreEnemy();

    // Seconds between a carrier's companions.
    static constexpr float kCompanionSeconds = 3.0f;

protected:
    Zombie(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record);

    BodyLook getBodyLook() const override;
    void initAnimation() override;
    void initStateMachine() override;
    void resetLifeState() override { moreEnemyTime = 1.0f; }
    void updateStateMachine(float dt) override;
    bool handleStateMessage(const Telegram& telegram) override;
    void changeToGetHurt() override;
    void updateTimers(float dt) override;
    bool flinches() const override;
    void showDeathAnimation() override;

private:
    WalkerMachine<Zombie> machine;
    float moreEnemyTime = 1.0f;
};

using ZombieStateWalk = WalkerStateWalk<Zombie>;
using ZombieStateAttack = WalkerStateAttack<Zombie>;
using ZombieStateGetHurt = WalkerStateGetHurt<Zombie>;
