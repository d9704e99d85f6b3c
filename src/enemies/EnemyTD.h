#pragma once

#include "enemies/Enemy.h"

// An enemy of TD mode: marches from the right edge to the left with the look of its ordinary kind and
// dies when it gets there. No states, no target, no special attacks; a hero in its path takes its
// damage every 0.3 s.
class EnemyTD : public Enemy {
public:
    static constexpr float kAttackCoolDown = 0.3f;
    // Below this x the march is over.
    static constexpr float kPathEnd = 125.0f;
    // Outside these x the enemy cannot be hurt: not yet on the field, or about to leave it.
    static constexpr float kHurtFrom = 250.0f;
    static constexpr float kHurtTo = 1900.0f;

    // True for the ids this mode can play.
    static bool playsId(int enemyId);
    // Null for an id the mode cannot play.
    static EnemyTD* create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record);

    // The frame's init, without a blood bar, with the hero as the point its sounds are placed from.
    bool init() override;
    void Update(float dt) override;
    bool handleMessage(const Telegram& telegram) override;

protected:
    using Enemy::Enemy;

    BodyLook getBodyLook() const override;
    void initAnimation() override;
    // No machine: the walk loops and the steering pushes it left.
    void initStateMachine() override;
    void resetLifeState() override { attackCoolDown = 0; }
    void updateStateMachine(float) override {}
    bool handleStateMessage(const Telegram&) override { return false; }
    // No flinch and no change of speed.
    void onSurvivedHit(const Telegram& telegram) override;
    void showDeathAnimation() override;

private:
    float attackCoolDown = 0;
};
