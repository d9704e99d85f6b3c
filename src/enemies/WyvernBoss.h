#pragma once

#include <string>

#include "enemies/BossRhythm.h"
#include "enemies/EnemyKind.h"
#include "enemies/EnemyState.h"

class ParticleBatchNode;
class ParticleSystem;

// The wyvern (enemy ids 70, 71): bites while walking; every 3.5 s of walking it shoots a fire bolt at
// the hero, every fourth time it roars and breathes a cone of flame for two seconds instead; the end of
// every seventh such attack calls eight zombies. Its death bursts into a ring of fires.
class WyvernBoss : public EnemyKind<WyvernBoss> {
public:
    static constexpr int kPackEvery = 7;
    static constexpr float kMouthAhead = 60.0f;
    static constexpr float kBreathSeconds = 2.0f;

    static WyvernBoss* create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record);
    ~WyvernBoss() override;

    // Also adds the flame effect to the world.
    bool init() override;
    // The flame effect follows the mouth.
    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    Vec2 getBloodBarOffset() override { return {0, 40}; }
    float getBloodBarScale() override { return 1.0f; }

    void playBiteAnimation();
    void playFireBoltAnimation();
    void playRoarAnimation();
    // Fire from the mouth to where the hero stands now.
    void shootBolt();
    void startBreath();
    void endSpecialAttack();
    Vec2 mouthPosition() const { return getPosition() + getHeading() * kMouthAhead; }

    BossRhythm& getRhythm() { return rhythm; }
    bool isRoarFireOn() const { return roarFireOn; }
    ParticleSystem* getFireEffect() const { return fireEffect; }

protected:
    enum Track : size_t { kBiteTrack, kBoltTrack, kRoarTrack };

    WyvernBoss(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record);

    BodyLook getBodyLook() const override;
    void initAnimation() override;
    void initStateMachine() override;
    void resetLifeState() override {
        rhythm = BossRhythm();
        roarFireOn = false;
        roarFireTick = 0;
        roarFireLeft = 0;
    }
    bool showsBloodBarAlways() const override { return true; }
    float getReach() const override { return 65.0f; }
    float getFreezeSeconds() const override { return 1.0f; }
    // The breath: its end after two seconds and its damage ticks.
    void updateTimers(float dt) override;
    void onKilled(const Telegram& telegram, bool byIce) override;
    void showDeathAnimation() override;

private:
    // One flame tick: hurts a hero inside the cone in front of the mouth.
    void burnInCone();

    std::string boltAniName;
    std::string roarAniName;
    std::string breath1AniName;
    std::string breath2AniName;
    BossRhythm rhythm;
    bool roarFireOn = false;
    float roarFireTick = 0;
    float roarFireLeft = 0;
    float roarFireDamage = 5;
    ParticleBatchNode* fireBatch = nullptr;
    ParticleSystem* fireEffect = nullptr;
};

// Bites on the move.
class WyvernBossStateWalk : public EnemyState<WyvernBoss, WyvernBossStateWalk> {
public:
    void Enter(WyvernBoss* owner) override;
    void Execute(WyvernBoss* owner, float dt) override;
};

class WyvernBossStateAttack : public EnemyState<WyvernBoss, WyvernBossStateAttack> {
public:
    void Enter(WyvernBoss* owner) override;
};

class WyvernBossStateFireAttack : public EnemyState<WyvernBoss, WyvernBossStateFireAttack> {
public:
    void Enter(WyvernBoss* owner) override;
};

class WyvernBossStateRoar : public EnemyState<WyvernBoss, WyvernBossStateRoar> {
public:
    void Enter(WyvernBoss* owner) override;
};
