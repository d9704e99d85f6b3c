/*
 * Drives a boss that returns to walking after each bite, bolt or breath; the walking state chooses
 * the next attack and a callback at the end of the clip leads back. The breath runs on two clocks:
 * an action sequence plays the clips, while the timers started by startBreath() deal the damage
 * frame by frame. The flame effect hangs in the world, not on the boss, so every move of the boss
 * has to carry it along.
 */
#include "enemies/WyvernBoss.h"

#include <cmath>

#include "battle/GameWorld.h"
#include "enemies/EnemyPack.h"
#include "enemies/GolemBoss.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystem.h"
#include "entity/Geometry2D.h"

namespace {

constexpr float kFrame = 1.0f / 30;
// Both bite times are fractions of the clip measured from its start. For 26 frames at 1/30 s,
// about 0.87 s, the bites fall at roughly 0.18 s and 0.64 s.
constexpr float kFirstBiteAt = 13.0f / 61;
constexpr float kSecondBiteAt = 45.0f / 61;
constexpr float kBoltAt = 0.65f;
constexpr float kFirstTick = 0.5f;
constexpr float kTickSpacing = 0.1f;
// Kept squared so that the range test needs no square root.
constexpr float kConeLengthSq = 46225.0f;  // 215 squared
// In radians, about 45 degrees to each side of the heading, so the cone is about 90 degrees wide.
constexpr float kConeHalfAngle = 0.787f;
constexpr int kFlameCapacity = 800;
constexpr int kFlameZOrder = 50;
constexpr int kPackSize = 8;

}  // namespace

WyvernBoss* WyvernBoss::create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record) {
    return finishCreate(new WyvernBoss(world, batchNode, record));
}

WyvernBoss::WyvernBoss(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record)
    : EnemyKind(world, batchNode, record) {
    // A boss of fixed pace that aims straight at the hero.
    setMaxSpeed(record.speed);
    targetOffsetScale = 0;
}

// Wyverns go down with the world, which holds the flame batch too: removing it from a world that is
// itself being taken apart would pull it out of the child list being walked.
WyvernBoss::~WyvernBoss() {
    // Gives back the reference taken in init(). The pointer is still null if init() stopped before
    // making the batch.
    if (fireBatch != nullptr) {
        fireBatch->release();
    }
}

bool WyvernBoss::init() {
    if (!EnemyKind::init()) {
        return false;
    }
    fireBatch = ParticleBatchNode::create("plists/fire2.png", kFlameCapacity);
    // The boss's own reference keeps the batch valid for as long as the boss lives, whatever the
    // world does with it. The effect has no reference of its own and lives through being the
    // batch's child.
    fireBatch->retain();
    fireEffect = ParticleSystem::create("plists/fire2.plist");
    // The emitter stays quiet until startBreath() resets it.
    fireEffect->stopSystem();
    fireBatch->addChild(fireEffect);
    if (world != nullptr) {
        world->addChild(fireBatch, kFlameZOrder);
    }
    // Moves made before this point found no effect to carry along, so it is brought to the mouth
    // once here.
    fireEffect->setPosition(mouthPosition());
    return true;
}

Enemy::BodyLook WyvernBoss::getBodyLook() const {
    return {"wyvern_walk0000.png", Vec2(0.5f, 0.6617647f), std::nullopt, 1.6f, 5};
}

void WyvernBoss::initAnimation() {
    walkAniName = "WyvernBoss_walk_Ani";
    attackAniName = "WyvernBoss_attack_Ani";
    boltAniName = "WyvernBoss_farAttack_Ani";
    roarAniName = "WyvernBoss_Roar_Ani";
    breath1AniName = "WyvernBoss_roarFireAttack1_Ani";
    breath2AniName = "WyvernBoss_roarFireAttack2_Ani";
    cachedAnimation(walkAniName, "wyvern_walk%04d.png", 0, 31, kFrame);
    cachedAnimation(attackAniName, "wyvern_FireAttack%04d.png", 0, 26, kFrame);
    cachedAnimation(boltAniName, "wyvern_FireAttack%04d.png", 0, 26, kFrame);
    cachedAnimation(roarAniName, "wyvern_spreadAttack%04d.png", 0, 74, 1.0f / 24);
    // The breath splits the fire attack's 26 frames in two: 0 to 16 open the mouth, 17 to 25 close
    // it. Between them the body holds still while the flame burns.
    cachedAnimation(breath1AniName, "wyvern_FireAttack%04d.png", 0, 17, kFrame);
    cachedAnimation(breath2AniName, "wyvern_FireAttack%04d.png", 17, 9, kFrame);
}

void WyvernBoss::initStateMachine() { startStateMachine(WyvernBossStateWalk::getInstance()); }

void WyvernBoss::setPosition(const Vec2& position) {
    // The base call has to come first, because mouthPosition() is worked out from the new
    // position.
    EnemyKind::setPosition(position);
    if (fireEffect != nullptr) {
        fireEffect->setPosition(mouthPosition());
    }
}

void WyvernBoss::playBiteAnimation() {
    runKeptOnBody(kBiteTrack, [this] {
        const float duration = durationOf(attackAniName);
        const auto walkOn = [this] { changeState(WyvernBossStateWalk::getInstance()); };
        return Spawn::create(
            Sequence::create(playOnce(attackAniName), call(walkOn)),
            Sequence::create(wait(duration * kFirstBiteAt), call([this] { blowCheck(); }),
                             wait(duration * (kSecondBiteAt - kFirstBiteAt)), call([this] { blowCheck(); })));
    });
}

// Pursuit goes on during the shot. The hero's position is read when the bolt leaves, at 65 percent
// of the clip, not when the attack begins.
void WyvernBoss::playFireBoltAnimation() {
    rhythm.countAttack();
    runKeptOnBody(kBoltTrack, [this] {
        return Spawn::create(Sequence::create(playOnce(boltAniName), call([this] { endSpecialAttack(); })),
                             Sequence::create(wait(durationOf(boltAniName) * kBoltAt), call([this] { shootBolt(); })));
    });
}

// Roar, opening frames, two seconds of flame, closing frames. The flame starts after the first two
// clips: 74 frames at 1/24 s and 17 at 1/30 s, about 3.65 s in. The boss stands still until
// walking resumes the pursuit.
void WyvernBoss::playRoarAnimation() {
    stopPursuit();
    rhythm.countAttack();
    runKeptOnBody(kRoarTrack, [this] {
        return Sequence::create(playOnce(roarAniName), playOnce(breath1AniName), call([this] { startBreath(); }),
                                wait(kBreathSeconds), playOnce(breath2AniName), call([this] { endSpecialAttack(); }));
    });
}

void WyvernBoss::shootBolt() {
    GameBot* hero = heroOfWorld();
    if (world == nullptr || hero == nullptr) {
        return;
    }
    playEnemySound("audio/attack_bossBurningDead1.mp3", 0);
    world->fireToPosition(mouthPosition(), hero->getPosition());
}

void WyvernBoss::startBreath() {
    fireEffect->resetSystem();
    roarFireOn = true;
    // The flame burns for half a second before it first hurts, which gives the hero time to step
    // out.
    roarFireTick = kFirstTick;
    roarFireLeft = kBreathSeconds;
}

void WyvernBoss::updateTimers(float dt) {
    if (!roarFireOn) {
        return;
    }
    // Without a target the damage ticks pause but the breath still runs out.
    if (target != nullptr) {
        roarFireTick -= dt;
        if (roarFireTick <= 0) {
            // Set afresh, not added to, so a long frame brings one tick and never a burst of them.
            // With the first at 0.5 s and 0.1 s between them, a breath of 2 s has room for about
            // sixteen.
            roarFireTick = kTickSpacing;
            burnInCone();
        }
    }
    roarFireLeft -= dt;
    if (roarFireLeft <= 0) {
        roarFireOn = false;
    }
}

void WyvernBoss::burnInCone() {
    const Vec2 toHero = target->getPosition() - mouthPosition();
    if (toHero.lengthSquared() >= kConeLengthSq) {
        return;
    }
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN. The
    // comparison below would then fail and spare a hero standing dead ahead.
    const float angle = static_cast<float>(std::acos(clampToUnitRange(getHeading().dot(toHero.normalized()))));
    if (angle < kConeHalfAngle) {
        hitHero(&roarFireDamage);
    }
}

void WyvernBoss::endSpecialAttack() {
    changeState(WyvernBossStateWalk::getInstance());
    // The attack was counted when it began, so it is included here: the pack comes at the end of
    // the 7th, the 14th and so on, bolts and breaths alike.
    if (rhythm.getAttackCount() % kPackEvery != 0 || !EnemyPack::isAllowed() || world == nullptr) {
        return;
    }
    for (int i = 0; i < kPackSize; ++i) {
        world->createEnemyByID(EnemyPack::drawEnemyId(), getPosition(), true);
    }
}

void WyvernBoss::onKilled(const Telegram& telegram, bool byIce) {
    EnemyKind::onKilled(telegram, byIce);
    GolemBoss::burstIntoFire(world, getPosition(), soundOffset());
}

void WyvernBoss::showDeathAnimation() {
    world->addWyvernDeathAnimation(getPosition(), bodySprite->getRotation(), bodySprite->getColor());
}

void WyvernBossStateWalk::Enter(WyvernBoss* owner) {
    owner->playAnimation(Enemy::kWalkAnimation);
    owner->startPursuit();
}

// A bite takes precedence and leaves the rhythm untouched for that frame, so the clock for bolts
// and breaths runs on walking frames without a bite.
void WyvernBossStateWalk::Execute(WyvernBoss* owner, float dt) {
    if (owner->inReachAndInFront()) {
        owner->changeState(WyvernBossStateAttack::getInstance());
        return;
    }
    switch (owner->getRhythm().walk(dt)) {
        case BossRhythm::Next::Special:
            owner->changeState(WyvernBossStateFireAttack::getInstance());
            break;
        case BossRhythm::Next::Roar:
            owner->changeState(WyvernBossStateRoar::getInstance());
            break;
        case BossRhythm::Next::Nothing:
            break;
    }
}

void WyvernBossStateAttack::Enter(WyvernBoss* owner) { owner->playBiteAnimation(); }

void WyvernBossStateFireAttack::Enter(WyvernBoss* owner) { owner->playFireBoltAnimation(); }

void WyvernBossStateRoar::Enter(WyvernBoss* owner) { owner->playRoarAnimation(); }
