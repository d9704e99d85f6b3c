#pragma once

#include "enemies/Enemy.h"

// The grave spawner (enemy ids 20, 25, 30): stands still and produces an enemy every few seconds.
// Its record holds the produced id in `damage` and the interval in `turnRate`. Its death pays nothing.
class ZombieSpawn : public Enemy {
public:
    // Only the tint differs.
    enum class Type { Grey = 0, Green = 1, Orange = 2 };

    static ZombieSpawn* create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record, Type type);

    bool init() override;
    void Update(float dt) override;

    // One enemy of the record's id at the spawner, counted toward the level's total.
    void createZombie();
    void pauseAnimation();
    void resumeAnimation();

    Type getSpawnType() const { return spawnType; }
    float getSpawnCountdown() const { return spawnCountdown; }

protected:
    ZombieSpawn(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record, Type type);

    BodyLook getBodyLook() const override;
    void initAnimation() override;
    // The grave's loop is all it does: it starts again with every life.
    void initStateMachine() override { playAnimation(kWalkAnimation); }
    void resetLifeState() override { spawnCountdown = data.turnRate; }
    void updateStateMachine(float) override {}
    bool handleStateMessage(const Telegram&) override { return false; }
    // Hit and still standing: only the sound (it never moves, so no speed rule).
    void onSurvivedHit(const Telegram& telegram) override;
    bool reportsDeath() const override { return false; }
    // Blood on the ground where the grave was.
    void showDeathAnimation() override;

private:
    Type spawnType;
    float spawnCountdown;
};
