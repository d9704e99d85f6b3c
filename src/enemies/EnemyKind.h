#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "battle/GameWorld.h"
#include "combat/BloodBar.h"
#include "enemies/Enemy.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"
#include "entity/StateMachine.h"

// The part every enemy kind with its own states shares: the kind's state machine and the small moves
// its states are made of (blows, body tracks). Kind is the enemy class itself.
template <class Kind>
class EnemyKind : public Enemy {
public:
    bool init() override {
        if (!Enemy::init()) {
            return false;
        }
        if (showsBloodBarAlways() && bloodBar != nullptr) {
            bloodBar->setAutoHide(false);
        }
        return true;
    }

    StateMachine<Kind>* getStateMachine() const { return stateMachine; }
    void changeState(State<Kind>* state) { stateMachine->ChangeState(state); }

    // The target within reach and in front of the heading.
    bool inReachAndInFront() const { return closeToTarget() && isHeadingTargetPosition(target->getPosition()); }
    // One immediate damage message to the hero (the target, or the world's hero for kinds without one).
    void hitHero(float* damage) {
        GameBot* hero = target != nullptr ? target : heroOfWorld();
        if (hero != nullptr) {
            MessageDispatcher::Instance()->DispatchMsg(0, getID(), hero->getID(), Msg_Hit, damage);
        }
    }
    // A blow that lands only on a hero in reach and in front, with the swipe sound.
    void blowCheck() {
        if (inReachAndInFront()) {
            playEnemySound("audio/attack_zombie_swipe%d.mp3", 3);
            hitHero(&data.damage);
        }
    }

    // A further walking look (run, ...), looped from its first frame; kept in the track slot.
    void playLoopedAnimation(size_t slot, const std::string& name) {
        runKeptOnBody(slot, [&] { return RepeatForever::create(playOnce(name)); });
    }

protected:
    // Body tracks a kind keeps for reuse, by slot.
    static constexpr size_t kKeptTrackSlots = 6;

    using Enemy::Enemy;
    ~EnemyKind() override {
        for (Action* track : keptTracks) {
            if (track != nullptr) {
                track->release();
            }
        }
    }

    // Also the start of every later life from the pool: the machine is made once and kept.
    void startStateMachine(State<Kind>* first) {
        Kind* owner = static_cast<Kind*>(this);
        if (stateMachine == nullptr) {
            stateMachine = &machineStorage.emplace(owner);
        }
        stateMachine->SetPreviousState(nullptr);
        stateMachine->SetCurrentState(first);
        first->Enter(owner);
    }
    void updateStateMachine(float dt) override {
        if (stateMachine != nullptr) {
            stateMachine->Update(dt);
        }
    }
    bool handleStateMessage(const Telegram& telegram) override {
        return stateMachine != nullptr && stateMachine->HandleMessage(telegram);
    }

    GameBot* heroOfWorld() const { return world != nullptr ? world->getHero() : nullptr; }

    // Bosses and the biggest brutes keep their bar in sight instead of showing it after each hit.
    virtual bool showsBloodBarAlways() const { return false; }

    static Animation* animationNamed(const std::string& name) {
        return AnimationCache::getInstance()->getAnimation(name);
    }
    static float durationOf(const std::string& name) {
        Animation* animation = animationNamed(name);
        return animation != nullptr ? animation->getDuration() : 0.0f;
    }
    static FiniteTimeAction* playOnce(const std::string& name) { return Animate::create(animationNamed(name)); }
    static FiniteTimeAction* call(std::function<void()> callback) { return CallFunc::create(std::move(callback)); }
    static FiniteTimeAction* wait(float seconds) { return DelayTime::create(seconds); }
    // Replaces whatever the body was playing.
    void runOnBody(Action* action) {
        stopBodyActions();
        bodySprite->runAction(action);
    }
    // Runs the track kept in the slot, built on its first use and rerun after: an enemy makes the
    // actions of its attacks once, not once per attack.
    template <class Build>
    void runKeptOnBody(size_t slot, Build build) {
        if (Action* kept = keepTrack(slot, build)) {
            runOnBody(kept);
        }
    }
    // Builds the slot's track now unless it is there already; a kind that builds at creation makes
    // nothing when the track is first used in the middle of a battle.
    template <class Build>
    Action* keepTrack(size_t slot, Build build) {
        Action*& kept = keptTracks.at(slot);
        if (kept == nullptr) {
            kept = build();
            if (kept != nullptr) {
                kept->retain();
            }
        }
        return kept;
    }

private:
    // The machine lives inside the enemy, not beside it on the heap: a crowd's frame runs every
    // member's. stateMachine points at it from the first start on.
    std::optional<StateMachine<Kind>> machineStorage;
    StateMachine<Kind>* stateMachine = nullptr;
    std::array<Action*, kKeptTrackSlots> keptTracks{};
};
