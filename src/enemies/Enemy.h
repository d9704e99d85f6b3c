#pragma once

#include <optional>
#include <string>

#include "combat/GameBot.h"
#include "data/EnemyData.h"
#include "engine/FrameTrack.h"
#include "engine/Geometry.h"

class Animation;
class GameWorld;
class Sprite;
class SpriteBatchNode;
struct Telegram;

// The frame every enemy kind shares: a body sprite in one of the world's batch nodes, cached
// animations, a per-kind state machine of singleton states, damage handling, freezing and pooling.
// The kinds differ through the hooks below; each owns its own StateMachine<Kind> and answers
// updateStateMachine / changeToWalk / changeToGetHurt / handleStateMessage with it.
//
// Also the enemy factory: create turns an enemy id into the kind of the id with a mode-scaled copy
// of the id's record.
class Enemy : public GameBot {
public:
    // Animation kinds of playAnimation (kinds with more animations number theirs after these).
    static constexpr int kWalkAnimation = 1;
    static constexpr int kAttackAnimation = 2;

    // Seconds of a freeze and the tint it shows.
    static constexpr float kFreezeSeconds = 3.0f;
    static constexpr Color3B kFrozenTint{39, 178, 247};
    // A flinch lasts until this many seconds have passed in GetHurt.
    static constexpr float kHurtSeconds = 0.3f;

    // --- the factory ---
    // The kind of enemyId with a scaled copy of its record, or null for an id without a kind. The
    // record's batch node is fetched from the world and given the record's z-order. The vector is
    // not used: the caller places the enemy.
    static GameBot* create(GameWorld* world, int enemyId, const Vec2& toHero);
    // Scales a record in place by the profile's current mode and season.
    static void changeEnemyDataByMode(EnemyData& record);
    // The spawn sound of the id (none for most ids), placed like the enemy's other sounds: the vector
    // runs from the hero to the spawn point.
    static void playSpawnEffect(int enemyId, const Vec2& fromHero);
    // The TD-mode factory (its table lives with the TD enemies).
    static GameBot* createTDEnemy(GameWorld* world, int enemyId);
    // One battle sound placed relative to the hero; the single place enemy sounds leave through.
    static void playSound(const std::string& path, const Vec2& offset);

    // --- the combatant interface ---
    bool init() override;
    void Update(float dt) override;
    int getEnemyId() override;
    // Back to full HP with no freeze for the next life from the pool.
    void resetEnemy() override;
    // Nothing of the last life carries over: its actions stop, speed and turn rate are those it was
    // born with, the kind's timers and counters start again and the states start from the first one.
    void beginNewLife() override;
    float getHpRate() override;
    // Halved while frozen.
    float getSpeed() const override;
    // Damage (Msg_Hit, Msg_IceHit); everything else goes to handleStateMessage.
    bool handleMessage(const Telegram& telegram) override;

    // Each moves, shows, turns or removes the body sprite along with the enemy node.
    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    void setVisible(bool visible) override;
    void setRotation(float degrees) override;
    void removeFromParentAndCleanup(bool cleanup) override;
    using Node::removeFromParent;

    // The frozen tint while frozen: the red flash of a hit must not thaw the look.
    void setColorToOrigin() override;

    // --- what the states and the world use ---
    void setFrozen();
    // Gives the body its origin colour back.
    void frozenDone();
    // Counts the freeze down by dt and thaws the enemy when it runs out; true while it stays frozen.
    bool countDownFreeze(float dt);
    // Within reach of the target: its bounding radius plus getReach().
    bool closeToTarget() const;
    // Stops the body's actions and starts the animation of the kind from its first frame.
    virtual void playAnimation(int kind);
    // The attack swing's half-way check; by default the swing sound, then damage when in reach.
    virtual void checkAttackTarget();
    // Switches the steering's pursuit of the hero on (walk entry) or off (walk exit).
    void startPursuit();
    void stopPursuit();
    // Pauses the body's walk or swing and its running actions (a flinch freezes the swing mid-way).
    void pauseBodyActions();
    void resumeBodyActions();
    // Stops them all, so the next animation starts clean (and unpaused).
    void stopBodyActions();

    const EnemyData& getData() const { return data; }
    SpriteBatchNode* getBatchNode() const { return batchNode; }
    // The body as the sprite it is.
    Sprite* getBody() const;
    // The walk loop or the swing playing on the body.
    const FrameTrack& getBodyTrack() const { return bodyTrack; }
    GameBot* getTarget() const { return target; }
    void setTarget(GameBot* value) { target = value; }
    bool isFrozen() const { return frozen; }
    float getFrozenTime() const { return frozenTime; }
    int getCurAnimation() const { return curAnimation; }
    bool isAttackAniDone() const { return attackAniDone; }
    float getHurtTime() const { return hurtTime; }
    void setHurtTime(float value) { hurtTime = value; }
    // The vector the enemy's sounds are placed by: own position minus the target's, or the world's
    // hero's for an enemy without a target.
    Vec2 soundOffset() const;
    // Plays "<pattern>" with %d drawn uniformly from 1..count (count 0: the path as it stands).
    void playEnemySound(const char* pattern, int count) const;

protected:
    // The look of a body: first frame, anchor, tint (none keeps the frame's colours), scale and the
    // z-order inside the batch node.
    struct BodyLook {
        std::string firstFrame;
        std::optional<Vec2> anchor;  // none: the sprite's own anchor
        std::optional<Color3B> tint;
        float scale = 1.0f;
        int zInBatch = 5;
    };

    // Passes the record's integer HP, radius, speed and turn rate with heading (0, 1) to the base.
    Enemy(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& data);
    ~Enemy() override;

    // Two-phase creation: initialise, destroy on failure, otherwise autorelease.
    template <class Kind>
    static Kind* finishCreate(Kind* enemy) {
        if (!enemy->init()) {
            enemy->release();
            return nullptr;
        }
        return adoptAutoreleased(enemy);
    }

    // --- hooks of the kinds ---
    virtual BodyLook getBodyLook() const = 0;
    // Names and builds (or finds in the cache) the kind's animations.
    virtual void initAnimation() = 0;
    // Creates the machine with its first state and runs that state's Enter.
    virtual void initStateMachine() = 0;
    virtual void updateStateMachine(float dt) = 0;
    virtual bool handleStateMessage(const Telegram& telegram) = 0;
    // A non-lethal hit of a flinching kind.
    virtual void changeToGetHurt() {}
    // The kind's own timers and counters back to those of a new enemy.
    virtual void resetLifeState() {}
    // Per-frame work after the freeze countdown and before the states (carriers, cool-downs).
    virtual void updateTimers(float dt) { (void)dt; }
    // Reach beyond the target's bounding radius.
    virtual float getReach() const { return 32.0f; }
    // Seconds an ice hit freezes for; 0 means ice only damages.
    virtual float getFreezeSeconds() const { return kFreezeSeconds; }
    // Whether a non-lethal hit sends the enemy into GetHurt.
    virtual bool flinches() const { return false; }
    // Hit and death sounds.
    virtual void playHitSound();
    virtual void playDeathSound();
    // A non-lethal hit, after HP is lowered and the hurt effect started: hit sound, flinch, speed rule.
    virtual void onSurvivedHit(const Telegram& telegram);
    // A lethal hit after HP is set to 0: reports the death, plays the death sound, shows the look.
    virtual void onKilled(const Telegram& telegram, bool byIce);
    // The body left on the floor after a kill that was not by ice.
    virtual void showDeathAnimation() = 0;
    // Whether the death pays out through the world (gold, experience, drops, statistics).
    virtual bool reportsDeath() const { return true; }

    // The speed rule: faster as HP runs out.
    void applySpeedRule();
    // Moves the walk or the swing on by the frame's dt, first in the frame: the swing's half-way
    // check and its end then fall where the action step of the frame before would have put them.
    // Every Update override calls it, frozen or not.
    void advanceBody(float dt);
    // Builds an animation once under its cache name: frames pattern % first .. first + count - 1.
    static Animation* cachedAnimation(const std::string& name, const std::string& pattern, int first, int count,
                                      float secondsPerFrame);

    SpriteBatchNode* batchNode;
    EnemyData data;
    int curAnimation = 0;
    std::string walkAniName;
    std::string attackAniName;
    float frozenTime = 0;
    bool frozen = false;
    bool attackAniDone = false;
    float hurtTime = 0;
    GameBot* target = nullptr;
    // What the enemy was born with, for its next life from the pool (anger turns faster, hits run faster).
    float bornMaxSpeed = 0;
    float bornMaxTurnRate = 0;
    // The walk and swing animations, retained from init on, and the one of them the body plays.
    Animation* walkAnimation = nullptr;
    Animation* attackAnimation = nullptr;
    FrameTrack bodyTrack;
};
