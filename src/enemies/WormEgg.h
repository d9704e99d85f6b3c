#pragma once

#include "enemies/Enemy.h"

// The worm egg (enemy ids 35 and 40): lies still and hatches six of the id in its record's damage
// after the seconds in its turnRate, or one when it is shot to pieces. No states, no target.
class WormEgg : public Enemy {
public:
    enum class Type { One = 1, Two = 2 };

    static constexpr int kHatchedWhole = 6;
    static constexpr int kHatchedShot = 1;

    static WormEgg* create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record, Type variant);

    // Frozen, the egg stands entirely still, hatching included.
    void Update(float dt) override;

protected:
    WormEgg(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record, Type variant)
        : Enemy(world, batchNode, record), variant(variant), hatchTime(record.turnRate) {}

    BodyLook getBodyLook() const override;
    void initAnimation() override;
    // No machine: the egg only pulses.
    void initStateMachine() override;
    void resetLifeState() override { hatchTime = data.turnRate; }
    void updateStateMachine(float) override {}
    bool handleStateMessage(const Telegram&) override { return false; }
    void onSurvivedHit(const Telegram& telegram) override;
    // Bursts, then hatches: six when it hatched by itself, one when shot.
    void onKilled(const Telegram& telegram, bool byIce) override;
    bool reportsDeath() const override { return false; }
    void showDeathAnimation() override;

private:
    Type variant;
    float hatchTime;
};
