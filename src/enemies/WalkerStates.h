#pragma once

#include <optional>

#include "enemies/Enemy.h"
#include "entity/State.h"
#include "entity/StateMachine.h"

// The three states of the plain melee walkers (Zombie, FastZombie), written once for both kinds:
// ZombieStateWalk is WalkerStateWalk<Zombie>, FastZombieStateWalk is WalkerStateWalk<FastZombie>, and
// so on. A Kind derives from Enemy and offers getStateMachine(). Each state is a stateless singleton.

template <class Kind>
class WalkerStateAttack;
template <class Kind>
class WalkerStateGetHurt;

// Chases the hero until it is within reach and in front, then attacks.
template <class Kind>
class WalkerStateWalk : public State<Kind> {
public:
    static WalkerStateWalk* getInstance() {
        static WalkerStateWalk instance;
        return &instance;
    }
    void Enter(Kind* owner) override {
        owner->playAnimation(Enemy::kWalkAnimation);
        owner->startPursuit();
    }
    void Execute(Kind* owner, float) override {
        GameBot* target = owner->getTarget();
        if (owner->closeToTarget() && owner->isHeadingTargetPosition(target->getPosition())) {
            owner->getStateMachine()->ChangeState(WalkerStateAttack<Kind>::getInstance());
        }
    }
    void Exit(Kind* owner) override { owner->stopPursuit(); }
    bool OnMessage(Kind*, const Telegram&) override { return false; }

private:
    WalkerStateWalk() = default;
};

// One swing; the hit is checked half-way through; afterwards back to where it came from.
template <class Kind>
class WalkerStateAttack : public State<Kind> {
public:
    static WalkerStateAttack* getInstance() {
        static WalkerStateAttack instance;
        return &instance;
    }
    void Enter(Kind* owner) override { owner->playAnimation(Enemy::kAttackAnimation); }
    void Execute(Kind* owner, float) override {
        if (owner->isAttackAniDone()) {
            owner->getStateMachine()->ChangeState(owner->getStateMachine()->PreviousState());
        }
    }
    void Exit(Kind*) override {}
    bool OnMessage(Kind*, const Telegram&) override { return false; }

private:
    WalkerStateAttack() = default;
};

// A flinch: everything on the body stands still for a moment, an interrupted swing never lands.
template <class Kind>
class WalkerStateGetHurt : public State<Kind> {
public:
    static WalkerStateGetHurt* getInstance() {
        static WalkerStateGetHurt instance;
        return &instance;
    }
    void Enter(Kind* owner) override {
        owner->pauseBodyActions();
        owner->setHurtTime(0);
    }
    void Execute(Kind* owner, float dt) override {
        owner->setHurtTime(owner->getHurtTime() + dt);
        if (owner->getHurtTime() > Enemy::kHurtSeconds) {
            owner->getStateMachine()->ChangeState(WalkerStateWalk<Kind>::getInstance());
        }
    }
    void Exit(Kind*) override {}
    bool OnMessage(Kind*, const Telegram&) override { return false; }

private:
    WalkerStateGetHurt() = default;
};

// The machine part of a walker kind: owns the machine, starts it in Walk and flinches into GetHurt.
template <class Kind>
class WalkerMachine {
public:
    WalkerMachine() = default;
    WalkerMachine(const WalkerMachine&) = delete;
    WalkerMachine& operator=(const WalkerMachine&) = delete;

    StateMachine<Kind>* get() const { return machine; }
    // The first state's Enter runs at once: a fresh enemy pursues from its first frame. A later life
    // from the pool starts the same machine again.
    void start(Kind* owner) {
        if (machine == nullptr) {
            machine = &storage.emplace(owner);
        }
        machine->SetPreviousState(nullptr);
        machine->SetCurrentState(WalkerStateWalk<Kind>::getInstance());
        machine->CurrentState()->Enter(owner);
    }
    void flinch() { machine->ChangeState(WalkerStateGetHurt<Kind>::getInstance()); }

private:
    // Inside the walker, not beside it on the heap: a crowd's frame runs every member's machine.
    std::optional<StateMachine<Kind>> storage;
    StateMachine<Kind>* machine = nullptr;
};
