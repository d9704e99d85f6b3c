#pragma once

#include <string>

#include "enemies/EnemyKind.h"
#include "enemies/EnemyState.h"

// The vampire (enemy id 7): walks, sprints, then leaps at the hero in a rhythm of delayed signals it
// sends itself; close to the hero it slashes. Its death pays nothing out.
class Vampire : public EnemyKind<Vampire> {
public:
    static constexpr double kWalkSeconds = 3.0;
    static constexpr double kRunSeconds = 2.0;
    static constexpr float kLeapHitAt = 0.6f;

    static Vampire* create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record);

    // The slash and the leap land only on a hero in reach (no heading test).
    void checkAttackTarget() override;
    enum class Gait { Walk, Run };
    // Entering a gait: its look, the hero as target, its speed and the delayed signal that ends it.
    void startGait(Gait gait);
    void playJumpAttackAnimation();
    // Whether a signal is the one the current gait sent: a signal of an earlier gait, or of the
    // vampire's life before the pool, would cut the new gait short.
    bool isAwaitedSignal(const Telegram& telegram) const;

    bool isJumpAttackAniDone() const { return jumpAttackAniDone; }

protected:
    enum Track : size_t { kRunTrack, kLeapTrack };

    using EnemyKind::EnemyKind;

    BodyLook getBodyLook() const override;
    void initAnimation() override;
    void initStateMachine() override;
    void resetLifeState() override {
        jumpAttackAniDone = false;
        heldSignal = 0;
        awaitedSignalDue = 0;
    }
    // Sends the signal held back at creation.
    void updateTimers(float dt) override;
    float getReach() const override { return 50.0f; }
    bool reportsDeath() const override { return false; }
    void showDeathAnimation() override;

private:
    std::string runAniName;
    std::string jumpAttackAniName;
    bool jumpAttackAniDone = false;
    // The first walk starts while the vampire is being created, before the world registers it, and a
    // telegram to an unregistered entity is dropped; that walk's signal waits for the first frame.
    int heldSignal = 0;
    double heldDelay = 0;
    // When the signal of the current gait falls due on the dispatcher's clock.
    double awaitedSignalDue = 0;

    void sendSignal(int signal, double delay);
};

class VampireStateWalk : public EnemyState<Vampire, VampireStateWalk> {
public:
    void Enter(Vampire* owner) override;
    void Execute(Vampire* owner, float dt) override;
    bool OnMessage(Vampire* owner, const Telegram& telegram) override;
};

class VampireStateRun : public EnemyState<Vampire, VampireStateRun> {
public:
    void Enter(Vampire* owner) override;
    void Execute(Vampire* owner, float dt) override;
    bool OnMessage(Vampire* owner, const Telegram& telegram) override;
};

class VampireStateJumpAttack : public EnemyState<Vampire, VampireStateJumpAttack> {
public:
    void Enter(Vampire* owner) override;
    void Execute(Vampire* owner, float dt) override;
};

class VampireStateAttack : public EnemyState<Vampire, VampireStateAttack> {
public:
    void Enter(Vampire* owner) override;
    void Execute(Vampire* owner, float dt) override;
};
