/*
 * Moves a boss towards the hero by walking or running, both of which share one rule for starting a
 * slam. Entering the slam state starts an animation whose callbacks place the ring, test the hit
 * and finally pick the next gait, so that state needs no per-frame code. The ring and its two
 * actions are made on the first slam and reused until the destructor releases them. Losing half
 * the hit points switches the troll to running and sharpens its turning.
 */
#include "enemies/Troll.h"

#include <cstdlib>

#include "battle/GameWorld.h"
#include "enemies/EnemyPack.h"
#include "engine/Hide.h"
#include "engine/ScaleTo.h"
#include "engine/SpriteBatchNode.h"

namespace {

constexpr float kRingAhead = 74.0f;
constexpr float kRingHitRadius = 110.0f;
constexpr float kRingGrowSeconds = 0.5f;
constexpr float kRingGrownScale = 2.3f;
constexpr float kSlamHitAt = 0.55f;
constexpr int kPackSize = 8;
constexpr int kSpawnSlots = 8;
constexpr float kAngryTurnFactor = 3.0f;

// Walk and Run: slam when the hero is in reach and in front, otherwise every 3.5 s on the move.
void moveOrSlam(Troll* owner, float dt) {
    // A slam started by reach leaves the attack time as it is, so the interval goes on from there
    // afterwards.
    if (owner->inReachAndInFront()) {
        owner->changeState(TrollStateAngerAttack::getInstance());
        return;
    }
    owner->setAttackTime(owner->getAttackTime() + dt);
    if (owner->getAttackTime() > Troll::kSlamInterval) {
        owner->setAttackTime(owner->getAttackTime() - Troll::kSlamInterval);
        owner->changeState(TrollStateAngerAttack::getInstance());
    }
}

}  // namespace

Troll* Troll::create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record) {
    return finishCreate(new Troll(world, batchNode, record));
}

// Trolls go down with the world, and their rings' batch with it: the ring is only let go here, as
// its parent may be in the middle of its own teardown.
Troll::~Troll() {
    // The sprite and both actions are created together, so this one test covers all three
    // releases.
    if (ringSprite != nullptr) {
        ringSprite->release();
        ringGrow->release();
        ringBurst->release();
    }
}

Enemy::BodyLook Troll::getBodyLook() const { return {"troll_walk0000.png", Vec2(0.5f, 0.38f), std::nullopt, 1.6f, 5}; }

void Troll::initAnimation() {
    walkAniName = "Troll_walk_Ani";
    runAniName = "Troll_run_Ani";
    attackAniName = "Troll_attack_Ani";
    ringAniName = "Ring_Ani";
    cachedAnimation(walkAniName, "troll_walk%04d.png", 0, 31, 1.0f / 30);
    cachedAnimation(runAniName, "troll_run%04d.png", 0, 25, 1.0f / 24);
    cachedAnimation(attackAniName, "troll_attack%04d.png", 0, 46, 1.0f / 30);
    // The ring's frames live in their own sheet, which must be loaded before the animation is cached.
    if (world != nullptr) {
        world->getSpriteBatchNodeByName("ring", 0);
    }
    cachedAnimation(ringAniName, "ring(%d).png", 0, 4, 0.05f);
}

void Troll::initStateMachine() { startStateMachine(TrollStateWalk::getInstance()); }

void Troll::playAngerAttackAnimation() {
    // Counted at the start, so a slam that is cut short still counts towards the fifth.
    ++attackCount;
    // The ring is prepared as the sequence's first step because the hit check later uses the ring
    // sprite without a null test.
    runKeptOnBody(kSlamTrack, [this] {
        return Spawn::create(
            Sequence::create(playOnce(attackAniName), call([this] { playAngerAttackAnimationDone(); })),
            Sequence::create(call([this] { prepareAngerAttack(); }), wait(durationOf(attackAniName) * kSlamHitAt),
                             call([this] { checkAngerAttackTarget(); })));
    });
}

void Troll::prepareAngerAttack() {
    if (ringSprite == nullptr) {
        ringSprite = Sprite::createWithSpriteFrameName("ring(3).png");
        // The troll's own reference keeps the sprite usable even without a batch to hold it, and
        // keeps the two actions alive between slams.
        ringSprite->retain();
        // The ring's two moves are made once and rerun on every slam.
        ringGrow = ScaleTo::create(kRingGrowSeconds, kRingGrownScale);
        ringGrow->retain();
        ringBurst = Sequence::create(playOnce(ringAniName), Hide::create());
        ringBurst->retain();
        ringSprite->setVisible(false);
        SpriteBatchNode* ringBatch = world != nullptr ? world->getSpriteBatchNodeByName("ring", 0) : nullptr;
        if (ringBatch != nullptr) {
            ringBatch->addChild(ringSprite);
        }
    }
    // Anything left running from an earlier slam must stop first, or it would go on scaling or
    // hiding the ring placed now.
    ringSprite->stopAllActions();
    // ScaleTo starts from the current scale; without this reset a ring left at 2.3 would not grow
    // again.
    ringSprite->setScale(1);
    ringSprite->setPosition(getPosition() + getHeading() * kRingAhead);
    ringSprite->setVisible(true);
    ringSprite->runAction(ringGrow);
}

void Troll::checkAngerAttackTarget() {
    ringSprite->runAction(ringBurst);
    if (target == nullptr) {
        return;
    }
    playEnemySound("audio/attack_hitground.mp3", 0);
    // The slam hits around the ring, whatever the troll's own reach.
    if (ringSprite->getPosition().distance(target->getPosition()) < kRingHitRadius) {
        hitHero(&data.damage);
    }
}

void Troll::playAngerAttackAnimationDone() {
    if (angry) {
        changeState(TrollStateRun::getInstance());
    } else {
        changeState(TrollStateWalk::getInstance());
    }
    // The next state is already set, so returning here skips just the pack.
    if (attackCount % kPackSlam != 0 || !EnemyPack::isAllowed() || world == nullptr) {
        return;
    }
    // One kind is drawn for the whole pack, but each member draws its own slot, so several may
    // share one.
    const int enemyId = EnemyPack::drawEnemyId();
    for (int i = 0; i < kPackSize; ++i) {
        const int slot = static_cast<int>(lrand48() % kSpawnSlots);
        world->createEnemyByID(enemyId, world->createRandomPositionForEnemy(slot), true);
    }
}

void Troll::onSurvivedHit(const Telegram&) {
    playHitSound();
    // Exactly half counts: with 1000 hit points the change comes at 500. The angry flag keeps
    // later hits from multiplying the turn rate again.
    if (!angry && static_cast<float>(hp) <= data.hp / 2) {
        angry = true;
        setMaxTurnRate(getMaxTurnRate() * kAngryTurnFactor);
        // Cuts short a slam in progress.
        changeState(TrollStateRun::getInstance());
    }
    applySpeedRule();
}

void Troll::showDeathAnimation() {
    world->addTrollDeathAnimation(getPosition(), bodySprite->getRotation(), bodySprite->getColor());
}

void TrollStateWalk::Enter(Troll* owner) {
    owner->playAnimation(Enemy::kWalkAnimation);
    owner->startPursuit();
}

void TrollStateWalk::Execute(Troll* owner, float dt) { moveOrSlam(owner, dt); }

void TrollStateWalk::Exit(Troll* owner) { owner->stopPursuit(); }

void TrollStateRun::Enter(Troll* owner) {
    owner->playRunAnimation();
    owner->startPursuit();
}

void TrollStateRun::Execute(Troll* owner, float dt) { moveOrSlam(owner, dt); }

void TrollStateRun::Exit(Troll* owner) { owner->stopPursuit(); }

void TrollStateAngerAttack::Enter(Troll* owner) { owner->playAngerAttackAnimation(); }
