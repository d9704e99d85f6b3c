#pragma once

#include <deque>
#include <string>

#include "enemies/BossRhythm.h"
#include "enemies/EnemyKind.h"
#include "enemies/EnemyState.h"

// The stone giant (enemy ids 65, 66): strikes at close range; every 3.5 s of walking it throws a rock
// at the hero's spot, every fourth time it roars and rains eight rocks around the hero instead; the end
// of every seventh such attack calls eight zombies. Its death bursts into a ring of eight fires.
class GolemBoss : public EnemyKind<GolemBoss> {
public:
    static constexpr int kPackEvery = 7;

    static GolemBoss* create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record);

    // Eight fires 60 to 70 from centre, 45 degrees apart from a random start (the wyvern dies so too).
    static void burstIntoFire(GameWorld* world, const Vec2& centre, const Vec2& soundOffset);

    Vec2 getBloodBarOffset() override { return {0, 40}; }
    float getBloodBarScale() override { return 1.0f; }

    void playStrikeAnimation();
    void playThrowAnimation();
    void playRoarAnimation();
    // A rock falls on the oldest queued point, if any.
    void dropRock();
    void impactAt(const Vec2& point);
    void endSpecialAttack();

    BossRhythm& getRhythm() { return rhythm; }
    const std::deque<Vec2>& getRockTargets() const { return rockTargets; }

    // Also lifts the rocks' batch node to its z-order.
    bool init() override;

protected:
    enum Track : size_t { kStrikeTrack, kThrowTrack, kRoarTrack };

    using EnemyKind::EnemyKind;

    BodyLook getBodyLook() const override;
    void initAnimation() override;
    void initStateMachine() override;
    void resetLifeState() override { rhythm = BossRhythm(); }
    bool showsBloodBarAlways() const override { return true; }
    float getReach() const override { return 65.0f; }
    float getFreezeSeconds() const override { return 1.0f; }
    void onKilled(const Telegram& telegram, bool byIce) override;
    void showDeathAnimation() override;

private:
    SpriteBatchNode* stunBatchNode() const;

    std::string throwAniName;
    std::string roarAniName;
    std::string roar2AniName;
    std::string impactAniName;
    BossRhythm rhythm;
    std::deque<Vec2> rockTargets;
};

class GolemBossStateWalk : public EnemyState<GolemBoss, GolemBossStateWalk> {
public:
    void Enter(GolemBoss* owner) override;
    void Execute(GolemBoss* owner, float dt) override;
};

class GolemBossStateAttack : public EnemyState<GolemBoss, GolemBossStateAttack> {
public:
    void Enter(GolemBoss* owner) override;
};

class GolemBossStateFireAttack : public EnemyState<GolemBoss, GolemBossStateFireAttack> {
public:
    void Enter(GolemBoss* owner) override;
};

class GolemBossStateRoar : public EnemyState<GolemBoss, GolemBossStateRoar> {
public:
    void Enter(GolemBoss* owner) override;
};
