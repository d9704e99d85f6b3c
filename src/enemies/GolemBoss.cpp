/*
 * Runs a boss that walks after the hero, strikes when close and otherwise throws one rock or rains
 * several when its rhythm calls for it. The walk state picks the attack; the attack state's Enter
 * stops the pursuit and starts a body track, whose callbacks land the blow or drop the rocks and
 * then return to the walk. Rock attacks queue their landing points first, and dropRock takes them
 * off in order as the track plays. The end of a rock attack may also call in a pack.
 */
#include "enemies/GolemBoss.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "battle/GameWorld.h"
#include "enemies/EnemyPack.h"
#include "engine/MoveBy.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Show.h"
#include "engine/SpriteBatchNode.h"
#include "entity/RandomNumbers.h"

namespace {

constexpr int kStunZOrder = 5;
// Share of the clip that passes before the blow or the rock. The strike's 49 frames at 1/45 s last
// about 1.09 s, so it lands about 0.66 s in; the throw at 1/30 s lasts about 1.63 s and releases
// at about 0.99 s.
constexpr float kBlowAt = 29.0f / 48;
constexpr int kRoarRocks = 8;
constexpr float kRoarRockSpacing = 0.2f;
constexpr float kRockScatterMin = 15.0f;
constexpr float kRockScatterRange = 135.0f;
const Vec2 kRockDrop{55, 55};
constexpr float kRockFallSeconds = 0.5f;
constexpr float kRockStartScale = 2.0f;
constexpr float kRockEndScale = 0.5f;
constexpr float kRockHitRadius = 42.0f;
constexpr int kPackSize = 8;
constexpr int kDeathFires = 8;
constexpr int kDeathFireStartAngles = 45;
constexpr float kDeathFireFrom = 60.0f;
constexpr float kDeathFireTo = 70.0f;

}  // namespace

GolemBoss* GolemBoss::create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record) {
    return finishCreate(new GolemBoss(world, batchNode, record));
}

bool GolemBoss::init() {
    if (!EnemyKind::init()) {
        return false;
    }
    if (SpriteBatchNode* stun = stunBatchNode()) {
        stun->setLocalZOrder(kStunZOrder);
    }
    return true;
}

Enemy::BodyLook GolemBoss::getBodyLook() const { return {"golem_walk0000.png", std::nullopt, std::nullopt, 1.6f, 5}; }

void GolemBoss::initAnimation() {
    walkAniName = "GolemBoss_walk_Ani";
    attackAniName = "GolemBoss_attack_Ani";
    throwAniName = "GolemBoss_throwAttack_Ani";
    roarAniName = "GolemBoss_Roar_Ani";
    roar2AniName = "GolemBoss_Roar2_Ani";
    impactAniName = "Stone_Ring_Ani";
    cachedAnimation(walkAniName, "golem_walk%04d.png", 0, 31, 0.05f);
    cachedAnimation(attackAniName, "golem_throwAttack%04d.png", 0, 49, 1.0f / 45);
    cachedAnimation(throwAniName, "golem_throwAttack%04d.png", 0, 49, 1.0f / 30);
    cachedAnimation(roarAniName, "golem_roar%04d.png", 0, 33, 1.0f / 30);
    cachedAnimation(roar2AniName, "golem_roar%04d.png", 33, 32, 1.0f / 30);
    // The impact ring's frames live in the stun sheet, which must be loaded before the animation is cached.
    stunBatchNode();
    cachedAnimation(impactAniName, "ringanim%03d.png", 1, 11, 1.0f / 24);
}

void GolemBoss::initStateMachine() { startStateMachine(GolemBossStateWalk::getInstance()); }

SpriteBatchNode* GolemBoss::stunBatchNode() const {
    return world != nullptr ? world->getSpriteBatchNodeByName("stun", 0) : nullptr;
}

void GolemBoss::playStrikeAnimation() {
    // The builder runs only on the slot's first use, so it must hold nothing that differs between
    // attacks. The state change is part of the track, so stopping the body's actions early also
    // drops the return to the walk.
    runKeptOnBody(kStrikeTrack, [this] {
        return Spawn::create(
            Sequence::create(playOnce(attackAniName), call([this] { changeState(GolemBossStateWalk::getInstance()); })),
            Sequence::create(wait(durationOf(attackAniName) * kBlowAt), call([this] { blowCheck(); })));
    });
}

void GolemBoss::playThrowAnimation() {
    // Counting, sound and the target point stay outside the builder below because they must happen
    // on each throw, not just the first.
    rhythm.countAttack();
    playEnemySound("audio/attack_bossBileLord.mp3", 0);
    if (target != nullptr) {
        // The hero's spot is fixed now, and about 1.5 s pass before the impact (0.99 s to the
        // release, 0.5 s of fall), so a hero who moves 42 or more away escapes.
        rockTargets.push_back(target->getPosition());
    }
    runKeptOnBody(kThrowTrack, [this] {
        return Spawn::create(Sequence::create(playOnce(throwAniName), call([this] { endSpecialAttack(); })),
                             Sequence::create(wait(durationOf(throwAniName) * kBlowAt), call([this] { dropRock(); })));
    });
}

void GolemBoss::playRoarAnimation() {
    rhythm.countAttack();
    playEnemySound("audio/attack_bossBileLord.mp3", 0);
    if (target != nullptr) {
        const Vec2 hero = target->getPosition();
        for (int i = 0; i < kRoarRocks; ++i) {
            // C++ leaves the evaluation order of arguments open, so a statement per draw keeps the
            // sequence of random numbers fixed. The differences can be negative, which lets the
            // direction point to any side.
            const double u1 = RandFloat();
            const double u2 = RandFloat();
            const double u3 = RandFloat();
            const double u4 = RandFloat();
            const Vec2 direction = Vec2(static_cast<float>(u1 - u2), static_cast<float>(u3 - u4)).normalized();
            const float distance = kRockScatterMin + kRockScatterRange * static_cast<float>(RandFloat());
            rockTargets.push_back(hero + direction * distance);
        }
    }
    runKeptOnBody(kRoarTrack, [this] {
        // The first rock drops at about 1.3 s (1.1 s of roar plus one wait) and the eighth at
        // about 2.7 s; the second half of the roar then ends the attack near 3.8 s.
        std::vector<FiniteTimeAction*> steps{playOnce(roarAniName)};
        for (int i = 0; i < kRoarRocks; ++i) {
            steps.push_back(wait(kRoarRockSpacing));
            steps.push_back(call([this] { dropRock(); }));
        }
        steps.push_back(playOnce(roar2AniName));
        steps.push_back(call([this] { endSpecialAttack(); }));
        return Sequence::create(steps);
    });
}

void GolemBoss::dropRock() {
    // The queue is empty when the attack began without a target: the track still runs to its end
    // and just drops nothing.
    if (rockTargets.empty()) {
        return;
    }
    const Vec2 point = rockTargets.front();
    rockTargets.pop_front();
    SpriteBatchNode* stun = stunBatchNode();
    if (stun == nullptr) {
        impactAt(point);
        return;
    }
    Sprite* rock = Sprite::createWithSpriteFrameName("golem_rock.png");
    rock->setVisible(false);
    rock->setScale(kRockStartScale);
    // The rock starts (55, 55) off the point and moves by the negated offset, so it ends exactly
    // on it.
    rock->setPosition(point + kRockDrop);
    stun->addChild(rock);
    // This runs on the rock's own sprite, so a new body track on the boss does not stop the fall.
    // The point is captured by value because its queue entry is already gone.
    rock->runAction(Sequence::create(
        Show::create(),
        Spawn::create(MoveBy::create(kRockFallSeconds, -kRockDrop), ScaleTo::create(kRockFallSeconds, kRockEndScale)),
        call([this, point] { impactAt(point); }), RemoveSelf::create()));
}

void GolemBoss::impactAt(const Vec2& point) {
    playEnemySound("audio/attack_hitground.mp3", 0);
    if (SpriteBatchNode* stun = stunBatchNode()) {
        Sprite* ring = Sprite::createWithSpriteFrameName("ringanim001.png");
        ring->setPosition(point);
        stun->addChild(ring);
        ring->runAction(Sequence::create(playOnce(impactAniName), RemoveSelf::create()));
    }
    GameBot* hero = heroOfWorld();
    // Tested at the moment of landing, against where the hero is then; a distance of exactly 42
    // misses.
    if (hero != nullptr && hero->getPosition().distance(point) < kRockHitRadius) {
        hitHero(&data.damage);
    }
}

void GolemBoss::endSpecialAttack() {
    // The walk resumes before the pack test, whose early return would otherwise leave the boss in
    // its attack state. The attack was counted at its start, so the 7th and 14th pass the test.
    changeState(GolemBossStateWalk::getInstance());
    if (rhythm.getAttackCount() % kPackEvery != 0 || !EnemyPack::isAllowed() || world == nullptr) {
        return;
    }
    // Each of the eight draws its own kind.
    for (int i = 0; i < kPackSize; ++i) {
        world->createEnemyByID(EnemyPack::drawEnemyId(), getPosition(), true);
    }
}

void GolemBoss::onKilled(const Telegram& telegram, bool byIce) {
    EnemyKind::onKilled(telegram, byIce);
    burstIntoFire(world, getPosition(), soundOffset());
}

void GolemBoss::burstIntoFire(GameWorld* world, const Vec2& centre, const Vec2& soundOffset) {
    if (world == nullptr) {
        return;
    }
    playSound("audio/attack_bossBurningDead1.mp3", soundOffset);
    // Eight steps of 45 degrees close the circle, so starts of 0 to 44 are enough; a start of 10
    // gives 10, 55, 100 and so on to 325.
    const int startDegrees = static_cast<int>(lrand48() % kDeathFireStartAngles);
    for (int i = 0; i < kDeathFires; ++i) {
        const float radians = static_cast<float>(startDegrees + 45 * i) * std::numbers::pi_v<float> / 180;
        const Vec2 direction(std::cos(radians), std::sin(radians));
        world->fireToPosition(centre + direction * kDeathFireFrom, centre + direction * kDeathFireTo);
    }
}

void GolemBoss::showDeathAnimation() {
    world->addZombieDeathAnimation(getPosition(), bodySprite->getScale(), bodySprite->getRotation(),
                                   bodySprite->getColor());
}

void GolemBossStateWalk::Enter(GolemBoss* owner) {
    owner->playAnimation(Enemy::kWalkAnimation);
    owner->startPursuit();
}

void GolemBossStateWalk::Execute(GolemBoss* owner, float dt) {
    if (owner->inReachAndInFront()) {
        owner->changeState(GolemBossStateAttack::getInstance());
        // Without this return the rhythm could replace the strike just entered; it also keeps the
        // rhythm's time from advancing in a frame that strikes.
        return;
    }
    switch (owner->getRhythm().walk(dt)) {
        case BossRhythm::Next::Special:
            owner->changeState(GolemBossStateFireAttack::getInstance());
            break;
        case BossRhythm::Next::Roar:
            owner->changeState(GolemBossStateRoar::getInstance());
            break;
        case BossRhythm::Next::Nothing:
            break;
    }
}

void GolemBossStateAttack::Enter(GolemBoss* owner) {
    owner->stopPursuit();
    owner->playStrikeAnimation();
}

void GolemBossStateFireAttack::Enter(GolemBoss* owner) {
    owner->stopPursuit();
    owner->playThrowAnimation();
}

void GolemBossStateRoar::Enter(GolemBoss* owner) {
    owner->stopPursuit();
    owner->playRoarAnimation();
}
