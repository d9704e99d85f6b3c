/*
 * Steers the boss through state objects that decide what it does and boss methods that build the
 * matching animation with timed callbacks. Walk and Run look for a melee chance first and for a
 * due roar second. The claw and the roar report their end through flags that the Attack and Roar
 * states poll, while the charge changes state from its own last callback. Losing half the hit
 * points sets the angry flag, after which a finished roar leads back to Run instead of Walk.
 */
#include "enemies/ZombieBoss.h"

#include <vector>

#include "battle/GameWorld.h"
#include "enemies/EnemyPack.h"
#include "entity/Geometry2D.h"
#include "entity/RandomNumbers.h"

namespace {

constexpr float kClawSecondsPerFrame = 1.0f / 30;
// Blob times are fractions of the roar's length: the first at 0.225, the eleventh at 0.225 + 10 *
// 0.055 = 0.775, so the spray is over before the roar is.
constexpr float kFirstBlobAt = 0.225f;
constexpr float kBlobSpacing = 0.055f;
constexpr int kBlobs = 11;
constexpr float kPackCallAt = 0.75f;
constexpr int kPackSize = 8;
constexpr float kAngryTurnFactor = 3.0f;

}  // namespace

ZombieBoss* ZombieBoss::create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record) {
    return finishCreate(new ZombieBoss(world, batchNode, record));
}

Enemy::BodyLook ZombieBoss::getBodyLook() const {
    return {"zombie_walk0000.png", Vec2(0.5f, 0.36f), Color3B{35, 35, 35}, 1.5f, 5};
}

void ZombieBoss::initAnimation() {
    walkAniName = "ZombieBoss_walk_Ani";
    runAniName = "ZombieBoss_run_Ani";
    attackAniName = "ZombieBoss_attack_Ani";
    roarAniName = "ZombieBoss_Roar_Ani";
    chargeAniName = "ZombieBoss_runAttack_Ani";
    cachedAnimation(walkAniName, "zombie_walk%04d.png", 0, 31, 0.025f);
    cachedAnimation(runAniName, "zombie_run%04d.png", 0, 25, 1.0f / 45);
    cachedAnimation(attackAniName, "zombie_2clawsAttack%04d.png", 0, 26, 0.025f);
    cachedAnimation(roarAniName, "zombie_roar%04d.png", 0, 65, 1.0f / 45);
    cachedAnimation(chargeAniName, "zombie_runAttack%04d.png", 0, 25, 0.02f);
}

void ZombieBoss::initStateMachine() { startStateMachine(ZombieBossStateWalk::getInstance()); }

// Carries the time past the interval over to the next roar: 3.49 s plus a frame of 0.02 s returns
// true and leaves 0.01 s. A total of exactly 3.5 s is not due yet. Only Walk and Run call this, so
// time spent clawing, charging or roaring does not count.
bool ZombieBoss::roarIsDue(float dt) {
    roarTime += dt;
    if (roarTime <= kRoarInterval) {
        return false;
    }
    roarTime -= kRoarInterval;
    return true;
}

void ZombieBoss::playClawAnimation() {
    // Cleared before the claw starts, or the Attack state would still see the last claw's true and
    // go back to Walk at once.
    attackAniDone = false;
    // The claw being started keeps the pace the animation had; every later one plays at 1/30 s a frame,
    // so the claw is kept for reuse only once its animation has that pace.
    const auto buildClaw = [this] {
        // Read while the claw is built, so the blow falls halfway through at the pace the
        // animation has at that moment.
        const float duration = durationOf(attackAniName);
        return Spawn::create(Sequence::create(playOnce(attackAniName), call([this] { attackAniDone = true; })),
                             Sequence::create(wait(duration / 2), call([this] { blowCheck(); })));
    };
    Animation* animation = animationNamed(attackAniName);
    // The exact float comparison works because the pace is set from this same constant below.
    if (animation != nullptr && animation->getDelayPerUnit() == kClawSecondsPerFrame) {
        runKeptOnBody(kClawTrack, buildClaw);
    } else {
        runOnBody(buildClaw());
    }
    if (animation != nullptr) {
        animation->setDelayPerUnit(kClawSecondsPerFrame);
    }
}

// Strikes a quarter of the way in and again at the end. The last callback changes to Run, so the
// charge needs no done flag and its state no Execute.
void ZombieBoss::playChargeAnimation() {
    runKeptOnBody(kChargeTrack, [this] {
        const float duration = durationOf(chargeAniName);
        // The second blow is checked as the charge ends, just before running on.
        return Spawn::create(Sequence::create(playOnce(chargeAniName), call([this] { blowCheck(); }),
                                              call([this] { changeState(ZombieBossStateRun::getInstance()); })),
                             Sequence::create(wait(duration / 4), call([this] { blowCheck(); })));
    });
}

void ZombieBoss::playRoarAnimation() {
    // Counted before the test, so roars 1 and 2 spray and roar 3 calls the pack.
    ++roarCount;
    roarAniDone = false;
    const bool packRoar = roarCount % kPackRoar == 0;
    // Each kind of roar has its own track: a kept action is reused as it was built, with packRoar
    // fixed inside it.
    runKeptOnBody(packRoar ? kPackRoarTrack : kSprayRoarTrack, [this, packRoar] {
        const float duration = durationOf(roarAniName);
        FiniteTimeAction* roarEffect = nullptr;
        if (packRoar) {
            roarEffect = Sequence::create(wait(duration * kPackCallAt), call([this] { callPack(); }));
        } else {
            std::vector<FiniteTimeAction*> spray{wait(duration * kFirstBlobAt), call([this] { spitOneBlob(); })};
            // Each wait runs from the blob before it: in a 2 s roar the first blob comes at 0.45 s
            // and the others 0.11 s apart.
            for (int i = 1; i < kBlobs; ++i) {
                spray.push_back(wait(duration * kBlobSpacing));
                spray.push_back(call([this] { spitOneBlob(); }));
            }
            roarEffect = Sequence::create(spray);
        }
        return Spawn::create(Sequence::create(playOnce(roarAniName), call([this] { roarAniDone = true; })),
                             roarEffect);
    });
}

// The angle is the product of two random factors, which favours small angles: draws of 0.9 and
// 0.75 give 0.4 * 0.5 = 0.2. The distance factor is 150 plus 100 times a third draw, so 0.4 gives
// 190. A local copy of the heading is turned, which leaves the boss's own heading alone.
void ZombieBoss::spitOneBlob() {
    playEnemySound("audio/attack_spitter1.mp3", 0);
    const float width = static_cast<float>(RandFloat()) - 0.5f;
    const float angle = width * (2 * static_cast<float>(RandFloat()) - 1);
    Vec2 direction = getHeading();
    Vec2DRotateAroundOrigin(direction, angle);
    const Vec2 landing = getPosition() + direction * (150.0f + 100.0f * static_cast<float>(RandFloat()));
    if (world != nullptr) {
        world->spitGooAtPosition(getPosition(), landing);
    }
}

// When no pack is allowed the roar still plays to its end and still counts, so the next chance
// comes three roars later. One drawn id serves the whole pack.
void ZombieBoss::callPack() {
    if (!EnemyPack::isAllowed()) {
        return;
    }
    playEnemySound("audio/attack_bossBileLord.mp3", 0);
    EnemyPack::bringIn(world, EnemyPack::drawEnemyId(), kPackSize, getPosition());
}

void ZombieBoss::onSurvivedHit(const Telegram&) {
    playHitSound();
    // With a full 1000 hit points, a hit that leaves 500 is enough. The flag keeps later hits from
    // tripling the turn rate again.
    if (!angry && static_cast<float>(hp) <= data.hp / 2) {
        angry = true;
        setMaxTurnRate(getMaxTurnRate() * kAngryTurnFactor);
        // At once, even mid-roar or mid-claw.
        changeState(ZombieBossStateRun::getInstance());
    }
    applySpeedRule();
}

void ZombieBoss::showDeathAnimation() {
    world->addZombieDeathAnimation(getPosition(), bodySprite->getScale(), bodySprite->getRotation(),
                                   bodySprite->getColor());
}

void ZombieBossStateWalk::Enter(ZombieBoss* owner) {
    owner->playAnimation(Enemy::kWalkAnimation);
    owner->startPursuit();
}

void ZombieBossStateWalk::Execute(ZombieBoss* owner, float dt) {
    if (owner->inReachAndInFront()) {
        owner->changeState(ZombieBossStateAttack::getInstance());
    } else if (owner->roarIsDue(dt)) {
        owner->changeState(ZombieBossStateRoar::getInstance());
    }
}

void ZombieBossStateWalk::Exit(ZombieBoss* owner) { owner->stopPursuit(); }

void ZombieBossStateRun::Enter(ZombieBoss* owner) {
    owner->playRunAnimation();
    owner->startPursuit();
}

void ZombieBossStateRun::Execute(ZombieBoss* owner, float dt) {
    if (owner->inReachAndInFront()) {
        owner->changeState(ZombieBossStateAngerAttack::getInstance());
    } else if (owner->roarIsDue(dt)) {
        owner->changeState(ZombieBossStateRoar::getInstance());
    }
}

void ZombieBossStateAttack::Enter(ZombieBoss* owner) { owner->playClawAnimation(); }

void ZombieBossStateAttack::Execute(ZombieBoss* owner, float) {
    if (owner->isAttackAniDone()) {
        owner->changeState(ZombieBossStateWalk::getInstance());
    }
}

void ZombieBossStateAngerAttack::Enter(ZombieBoss* owner) { owner->playChargeAnimation(); }

// Run leaves the pursuit on when it ends, so it has to be stopped here; after Walk it is already
// off.
void ZombieBossStateRoar::Enter(ZombieBoss* owner) {
    owner->stopPursuit();
    owner->playRoarAnimation();
}

void ZombieBossStateRoar::Execute(ZombieBoss* owner, float) {
    if (!owner->isRoarAniDone()) {
        return;
    }
    if (owner->isAngry()) {
        owner->changeState(ZombieBossStateRun::getInstance());
    } else {
        owner->changeState(ZombieBossStateWalk::getInstance());
    }
}
