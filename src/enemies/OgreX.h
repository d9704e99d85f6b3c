#pragma once

#include <string>

#include "enemies/EnemyKind.h"
#include "enemies/EnemyState.h"

// The ogre boss (enemy ids 50, 51): roars every 3.5 s of walking; a roar releases worms, every fifth
// one calls a pack of zombies and an ogre instead; its death releases worms too.
class OgreX : public EnemyKind<OgreX> {
public:
    static constexpr float kRoarInterval = 3.5f;
    static constexpr int kPackRoar = 5;

    static OgreX* create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record);

    // As the ogre's: the ground shakes, the hero takes it only still in reach and in front.
    void checkAttackTarget() override;
    Vec2 getBloodBarOffset() override { return {0, 40}; }
    float getBloodBarScale() override { return 1.0f; }

    // Starts the next roar: worms half-way, or a pack three quarters in on every fifth.
    void playRoarAnimation();
    void releaseWorms();
    void summonPack();

    float getRoarTime() const { return roarTime; }
    void setRoarTime(float value) { roarTime = value; }
    int getRoarCount() const { return roarCount; }
    bool isRoarAniDone() const { return roarAniDone; }

protected:
    enum Track : size_t { kWormRoarTrack, kPackRoarTrack };

    using EnemyKind::EnemyKind;

    bool showsBloodBarAlways() const override { return true; }
    BodyLook getBodyLook() const override;
    void initAnimation() override;
    void initStateMachine() override;
    void resetLifeState() override {
        roarTime = 0;
        roarCount = 0;
        roarAniDone = false;
    }
    float getReach() const override { return 80.0f; }
    float getFreezeSeconds() const override { return 1.0f; }
    void onKilled(const Telegram& telegram, bool byIce) override;
    void showDeathAnimation() override;

private:
    std::string roarAniName;
    float roarTime = 0;
    int roarCount = 0;
    bool roarAniDone = false;
};

class OgreXStateWalk : public EnemyState<OgreX, OgreXStateWalk> {
public:
    void Enter(OgreX* owner) override;
    void Execute(OgreX* owner, float dt) override;
    void Exit(OgreX* owner) override;
};

class OgreXStateAttack : public EnemyState<OgreX, OgreXStateAttack> {
public:
    void Enter(OgreX* owner) override;
    void Execute(OgreX* owner, float dt) override;
};

class OgreXStateRoar : public EnemyState<OgreX, OgreXStateRoar> {
public:
    void Enter(OgreX* owner) override;
    void Execute(OgreX* owner, float dt) override;
};
