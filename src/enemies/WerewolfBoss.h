#pragma once

#include <string>

#include "enemies/BossRhythm.h"
#include "enemies/EnemyKind.h"
#include "enemies/EnemyState.h"

// The werewolf (enemy ids 60, 61): slashes while walking; every 3.5 s of walking it leaps at the spot
// where the hero stands, marked on the ground, and cannot be hurt in the air; every fourth time it
// roars instead and calls eight vampires behind itself.
class WerewolfBoss : public EnemyKind<WerewolfBoss> {
public:
    static constexpr float kLeapShort = 5.0f;
    static constexpr float kLeapWindUp = 0.6f;

    static WerewolfBoss* create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record);

    // Ignores every damage message while leaping.
    bool handleMessage(const Telegram& telegram) override;
    // The leap moves the node itself, so its grid cell is kept up to date here.
    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    Vec2 getBloodBarOffset() override { return {0, 40}; }
    float getBloodBarScale() override { return 1.0f; }

    void playSlashAnimation();
    void leap();
    void playRoarAnimation();
    // The end of a leap or a roar.
    void endLeap();
    void callVampires();
    // 5 short of where the hero stands now.
    Vec2 landingPoint() const;

    BossRhythm& getRhythm() { return rhythm; }
    bool isJumping() const { return jumping; }

protected:
    enum Track : size_t { kSlashTrack, kLeapTrack, kRoarTrack };

    using EnemyKind::EnemyKind;

    BodyLook getBodyLook() const override;
    void initAnimation() override;
    void initStateMachine() override;
    void resetLifeState() override {
        rhythm = BossRhythm();
        jumping = false;
    }
    bool showsBloodBarAlways() const override { return true; }
    float getReach() const override { return 65.0f; }
    float getFreezeSeconds() const override { return 1.0f; }
    // Everything the boss and its body were doing stops first.
    void onKilled(const Telegram& telegram, bool byIce) override;
    void showDeathAnimation() override;

private:
    std::string leapAniName;
    std::string roarAniName;
    BossRhythm rhythm;
    bool jumping = false;
};

class WerewolfBossStateWalk : public EnemyState<WerewolfBoss, WerewolfBossStateWalk> {
public:
    void Enter(WerewolfBoss* owner) override;
    void Execute(WerewolfBoss* owner, float dt) override;
};

// Slashes on the move.
class WerewolfBossStateAttack : public EnemyState<WerewolfBoss, WerewolfBossStateAttack> {
public:
    void Enter(WerewolfBoss* owner) override;
};

class WerewolfBossStateJumpAttack : public EnemyState<WerewolfBoss, WerewolfBossStateJumpAttack> {
public:
    void Enter(WerewolfBoss* owner) override;
};

class WerewolfBossStateRoar : public EnemyState<WerewolfBoss, WerewolfBossStateRoar> {
public:
    void Enter(WerewolfBoss* owner) override;
};
