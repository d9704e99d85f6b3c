#pragma once

#include <string>

#include "enemies/EnemyKind.h"
#include "enemies/EnemyState.h"

// The giant dark zombie (enemy ids 45, 46): claws at close range and roars every 3.5 s of walking; a
// roar sprays a fan of eleven goo blobs, every third one calls eight zombies instead. Below half HP it
// turns angry: it runs, and within reach it charges with a double strike.
class ZombieBoss : public EnemyKind<ZombieBoss> {
public:
    static constexpr float kRoarInterval = 3.5f;
    static constexpr int kPackRoar = 3;

    static ZombieBoss* create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record);

    Vec2 getBloodBarOffset() override { return {0, 40}; }
    float getBloodBarScale() override { return 1.0f; }

    // Walk and Run: the roar timer of a frame without a melee attack; true when a roar is due.
    bool roarIsDue(float dt);
    void playClawAnimation();
    void playChargeAnimation();
    void playRoarAnimation();
    void spitOneBlob();
    void callPack();

    void playRunAnimation() { playLoopedAnimation(kRunTrack, runAniName); }
    int getRoarCount() const { return roarCount; }
    bool isRoarAniDone() const { return roarAniDone; }
    bool isAngry() const { return angry; }

protected:
    enum Track : size_t { kRunTrack, kClawTrack, kChargeTrack, kSprayRoarTrack, kPackRoarTrack };

    using EnemyKind::EnemyKind;

    BodyLook getBodyLook() const override;
    void initAnimation() override;
    void initStateMachine() override;
    void resetLifeState() override {
        roarTime = 0;
        roarCount = 0;
        roarAniDone = false;
        angry = false;
    }
    bool showsBloodBarAlways() const override { return true; }
    float getReach() const override { return 65.0f; }
    // Turns angry (once) at half HP, then the speed rule.
    void onSurvivedHit(const Telegram& telegram) override;
    void showDeathAnimation() override;

private:
    std::string runAniName;
    std::string roarAniName;
    std::string chargeAniName;
    float roarTime = 0;
    int roarCount = 0;
    bool roarAniDone = false;
    bool angry = false;
};

class ZombieBossStateWalk : public EnemyState<ZombieBoss, ZombieBossStateWalk> {
public:
    void Enter(ZombieBoss* owner) override;
    void Execute(ZombieBoss* owner, float dt) override;
    void Exit(ZombieBoss* owner) override;
};

// Angry only; keeps its velocity and pursuit into the charge.
class ZombieBossStateRun : public EnemyState<ZombieBoss, ZombieBossStateRun> {
public:
    void Enter(ZombieBoss* owner) override;
    void Execute(ZombieBoss* owner, float dt) override;
};

class ZombieBossStateAttack : public EnemyState<ZombieBoss, ZombieBossStateAttack> {
public:
    void Enter(ZombieBoss* owner) override;
    void Execute(ZombieBoss* owner, float dt) override;
};

class ZombieBossStateAngerAttack : public EnemyState<ZombieBoss, ZombieBossStateAngerAttack> {
public:
    void Enter(ZombieBoss* owner) override;
};

class ZombieBossStateRoar : public EnemyState<ZombieBoss, ZombieBossStateRoar> {
public:
    void Enter(ZombieBoss* owner) override;
    void Execute(ZombieBoss* owner, float dt) override;
};
