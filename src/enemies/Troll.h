#pragma once

#include <string>

#include "enemies/EnemyKind.h"
#include "enemies/EnemyState.h"

// The troll (enemy ids 55, 56): its only attack is a ground slam with a shock ring in front of it,
// when the hero is in reach and otherwise every 3.5 s; below half HP it turns angry and runs; every
// fifth slam calls a pack of zombies.
class Troll : public EnemyKind<Troll> {
public:
    static constexpr float kSlamInterval = 3.5f;
    static constexpr int kPackSlam = 5;

    static Troll* create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record);
    ~Troll() override;

    Vec2 getBloodBarOffset() override { return {0, 40}; }
    float getBloodBarScale() override { return 1.0f; }

    // Starts the next slam: the ring grows at once, the hit is checked 0.55 into the slam.
    void playAngerAttackAnimation();
    void prepareAngerAttack();
    void checkAngerAttackTarget();
    void playAngerAttackAnimationDone();

    void playRunAnimation() { playLoopedAnimation(kRunTrack, runAniName); }
    float getAttackTime() const { return attackTime; }
    void setAttackTime(float value) { attackTime = value; }
    int getAttackCount() const { return attackCount; }
    bool isAngry() const { return angry; }
    Sprite* getRingSprite() const { return ringSprite; }

protected:
    enum Track : size_t { kRunTrack, kSlamTrack };

    using EnemyKind::EnemyKind;

    BodyLook getBodyLook() const override;
    void initAnimation() override;
    void initStateMachine() override;
    void resetLifeState() override {
        attackTime = 0;
        attackCount = 0;
        angry = false;
    }
    bool showsBloodBarAlways() const override { return true; }
    float getReach() const override { return 65.0f; }
    float getFreezeSeconds() const override { return 1.0f; }
    // Turns angry (once) at half HP, then the speed rule.
    void onSurvivedHit(const Telegram& telegram) override;
    void showDeathAnimation() override;

private:
    std::string runAniName;
    std::string ringAniName;
    float attackTime = 0;
    int attackCount = 0;
    bool angry = false;
    Sprite* ringSprite = nullptr;
    Action* ringGrow = nullptr;
    Action* ringBurst = nullptr;
};

// Walk and Run differ only in the animation they play.
class TrollStateWalk : public EnemyState<Troll, TrollStateWalk> {
public:
    void Enter(Troll* owner) override;
    void Execute(Troll* owner, float dt) override;
    void Exit(Troll* owner) override;
};

class TrollStateRun : public EnemyState<Troll, TrollStateRun> {
public:
    void Enter(Troll* owner) override;
    void Execute(Troll* owner, float dt) override;
    void Exit(Troll* owner) override;
};

class TrollStateAngerAttack : public EnemyState<Troll, TrollStateAngerAttack> {
public:
    void Enter(Troll* owner) override;
};
