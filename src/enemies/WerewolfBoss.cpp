/*
 * Drives a boss whose walking state is the hub: each walking frame it either slashes, asks the
 * shared rhythm whether a leap or a roar is due, or walks on. Entering one of the other states
 * starts a timed action on the body, and the last callback of that action changes the state back
 * to walking. The state classes hold no data, so the rhythm and the jumping flag live on the boss.
 * That flag decides whether damage is ignored and whether a move is reported to the grid.
 */
#include "enemies/WerewolfBoss.h"

#include "battle/GameWorld.h"
#include "enemies/EnemyPack.h"
#include "engine/MoveTo.h"
#include "entity/Geometry2D.h"
#include "entity/RandomNumbers.h"
#include "entity/Telegram.h"

namespace {

constexpr float kFrame = 1.0f / 30;
// The slash and leap times are fractions of a clip's length, not seconds, so blows stay in step if
// a clip's speed changes. The second slash is counted from the first: 6/30 + 19/30 puts it at
// 25/30 of the clip.
constexpr float kFirstSlashAt = 6.0f / 30;
constexpr float kSecondSlashAfter = 19.0f / 30;
constexpr float kLeapFlight = 23.0f / 45;
constexpr float kLeapLanding = 4.0f / 45;
constexpr int kVampireId = 7;
constexpr int kVampires = 8;
constexpr float kVampiresBehind = 20.0f;

}  // namespace

WerewolfBoss* WerewolfBoss::create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record) {
    return finishCreate(new WerewolfBoss(world, batchNode, record));
}

Enemy::BodyLook WerewolfBoss::getBodyLook() const {
    return {"werewolf_walk0000.png", std::nullopt, std::nullopt, 1.6f, 5};
}

void WerewolfBoss::initAnimation() {
    walkAniName = "WerewolfBoss_walk_Ani";
    attackAniName = "WerewolfBoss_attack_Ani";
    leapAniName = "WerewolfBoss_JumpAttack_Ani";
    roarAniName = "WerewolfBoss_Roar_Ani";
    cachedAnimation(walkAniName, "werewolf_walk%04d.png", 0, 31, kFrame);
    cachedAnimation(attackAniName, "werewolf_walkAttack%04d.png", 0, 31, kFrame);
    cachedAnimation(leapAniName, "werewolf_jumpAttack%04d.png", 0, 46, kFrame);
    cachedAnimation(roarAniName, "werewolf_roar%04d.png", 0, 61, kFrame);
}

void WerewolfBoss::initStateMachine() { startStateMachine(WerewolfBossStateWalk::getInstance()); }

bool WerewolfBoss::handleMessage(const Telegram& telegram) {
    const bool damage = telegram.msg == Msg_Hit || telegram.msg == Msg_IceHit;
    // The flag is up from the start of the wind-up until endLeap(), so hits on the ground just
    // before take-off and just after landing are refused too. Other messages still go through.
    if (damage && jumping) {
        return false;
    }
    return EnemyKind::handleMessage(telegram);
}

void WerewolfBoss::setPosition(const Vec2& position) {
    // Read before the base call moves the node, since the grid needs the place the boss is leaving
    // as well as the new one.
    const Vec2 oldPosition = getPosition();
    EnemyKind::setPosition(position);
    // Only the leap moves the node outside the base update, which keeps the grid itself.
    const bool gridKept = steering.isCellSpaceOn();
    if (jumping && gridKept && world != nullptr && world->getGrid() != nullptr) {
        world->getGrid()->UpdateEntity(this, oldPosition);
    }
}

// Pursuit is left running, so the boss keeps closing in while it slashes. Both blows fall inside
// the clip, ahead of the change back to walking at its end.
void WerewolfBoss::playSlashAnimation() {
    runKeptOnBody(kSlashTrack, [this] {
        const float duration = durationOf(attackAniName);
        return Spawn::create(Sequence::create(playOnce(attackAniName),
                                              call([this] { changeState(WerewolfBossStateWalk::getInstance()); })),
                             Sequence::create(wait(duration * kFirstSlashAt), call([this] { blowCheck(); }),
                                              wait(duration * kSecondSlashAfter), call([this] { blowCheck(); })));
    });
}

// Shortens the line to the hero by kLeapShort: a hero 100 away gives a point 95 away. Closer than
// 5 the length turns negative, so at 3 away the point lies 2 behind the boss. Without a hero the
// boss leaps on the spot.
Vec2 WerewolfBoss::landingPoint() const {
    GameBot* hero = heroOfWorld();
    if (hero == nullptr) {
        return getPosition();
    }
    const Vec2 toHero = hero->getPosition() - getPosition();
    return getPosition() + toHero.normalized() * (toHero.length() - kLeapShort);
}

// Two actions run side by side: the node carries the movement and the blow, the body plays the
// clip. Both begin with the same wind-up wait, which keeps them in step. For a clip of 46 frames
// at 1/30 s, about 1.53 s, the flight takes 0.78 s and the blow falls 0.14 s after touchdown, well
// before the clip ends and endLeap() runs.
void WerewolfBoss::leap() {
    stopPursuit();
    jumping = true;
    rhythm.countAttack();
    // Fixed before the wind-up, so a hero who moves during those 0.6 s is not followed.
    const Vec2 landing = landingPoint();
    const float duration = durationOf(leapAniName);
    // Clears the node's earlier actions so that none of them competes with the MoveTo for its
    // position.
    stopAllActions();
    runAction(Sequence::create(call([this] {
                                   if (world != nullptr) {
                                       world->addWerewolfJumpTargetAnimation(landingPoint());
                                   }
                               }),
                               wait(kLeapWindUp), MoveTo::create(duration * kLeapFlight, landing),
                               wait(duration * kLeapLanding), call([this] { blowCheck(); })));
    runKeptOnBody(kLeapTrack, [this] {
        return Sequence::create(wait(kLeapWindUp), playOnce(leapAniName), call([this] { endLeap(); }));
    });
}

// The boss stands still for the roar, and walking starts the pursuit again. The vampires come
// halfway through the clip, so a boss killed in the first half calls none.
void WerewolfBoss::playRoarAnimation() {
    stopPursuit();
    rhythm.countAttack();
    runKeptOnBody(kRoarTrack, [this] {
        return Spawn::create(Sequence::create(playOnce(roarAniName), call([this] { endLeap(); })),
                             Sequence::create(wait(durationOf(roarAniName) / 2), call([this] { callVampires(); })));
    });
}

// Drops the flag before changing state, so the boss can be hurt again by the time it walks. After
// a roar the flag is already down.
void WerewolfBoss::endLeap() {
    jumping = false;
    if (world != nullptr) {
        world->removeWerewolfJumpAnimation();
    }
    changeState(WerewolfBossStateWalk::getInstance());
}

void WerewolfBoss::callVampires() {
    GameBot* hero = heroOfWorld();
    if (!EnemyPack::isAllowed() || world == nullptr || hero == nullptr) {
        return;
    }
    // Behind the boss as the hero sees it.
    const Vec2 away = (getPosition() - hero->getPosition()).normalized();
    for (int i = 0; i < kVampires; ++i) {
        const float u = static_cast<float>(RandFloat());
        const float v = static_cast<float>(RandFloat());
        // The two draws multiply into an angle that favours the middle. With draws from 0 to 1,
        // width runs from -0.3 to 0.3 and the second factor from -1 to 1, so the turn stays within
        // 0.3 radians, about 17 degrees, to either side. A first draw of 0.5 gives no turn at all.
        const float width = 0.6f * u - 0.3f;
        Vec2 offset = away * kVampiresBehind;
        Vec2DRotateAroundOrigin(offset, width * (2 * v - 1));
        world->createEnemyByID(kVampireId, getPosition() + offset, true);
    }
}

// The leap runs on the node and the clips on the body, so both have to be stopped. Otherwise a
// pending blow, vampire call or return to walking could still fire after death.
void WerewolfBoss::onKilled(const Telegram& telegram, bool byIce) {
    stopAllActions();
    stopBodyActions();
    EnemyKind::onKilled(telegram, byIce);
}

void WerewolfBoss::showDeathAnimation() {
    world->addWerewolfDeathAnimation(getPosition(), bodySprite->getRotation(), bodySprite->getColor());
}

void WerewolfBossStateWalk::Enter(WerewolfBoss* owner) {
    owner->playAnimation(Enemy::kWalkAnimation);
    owner->startPursuit();
}

// Reach is tested first, and a slash skips the rhythm for that frame. The rhythm is advanced
// nowhere else, so time spent slashing, leaping or roaring does not bring the next special attack
// closer.
void WerewolfBossStateWalk::Execute(WerewolfBoss* owner, float dt) {
    if (owner->inReachAndInFront()) {
        owner->changeState(WerewolfBossStateAttack::getInstance());
        return;
    }
    switch (owner->getRhythm().walk(dt)) {
        case BossRhythm::Next::Special:
            owner->changeState(WerewolfBossStateJumpAttack::getInstance());
            break;
        case BossRhythm::Next::Roar:
            owner->changeState(WerewolfBossStateRoar::getInstance());
            break;
        case BossRhythm::Next::Nothing:
            break;
    }
}

void WerewolfBossStateAttack::Enter(WerewolfBoss* owner) { owner->playSlashAnimation(); }

void WerewolfBossStateJumpAttack::Enter(WerewolfBoss* owner) { owner->leap(); }

void WerewolfBossStateRoar::Enter(WerewolfBoss* owner) { owner->playRoarAnimation(); }
