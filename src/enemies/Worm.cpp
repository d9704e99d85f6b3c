/*
 * Moves a crawler that chases its target and blows up on touch. Each walking frame counts down a
 * cool-down and tests for contact; on contact the worm sends itself a killing hit, which comes
 * back through its own message handler, and then damages the hero. The hurt state interrupts the
 * crawl for a short time and hands back to walking, which restarts both the clip and the pursuit.
 */
#include "enemies/Worm.h"

#include "battle/GameWorld.h"
#include "entity/Telegram.h"

namespace {

bool isFirst(Worm::Type variant) { return variant == Worm::Type::One; }

}  // namespace

Worm* Worm::create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record, Type variant) {
    return finishCreate(new Worm(world, batchNode, record, variant));
}

Enemy::BodyLook Worm::getBodyLook() const {
    return {isFirst(variant) ? "worm1(1).png" : "worm2(1).png", std::nullopt, Color3B{150, 150, 150}, 1.0f, 5};
}

void Worm::initAnimation() {
    walkAniName = isFirst(variant) ? "Worm1_walk_Ani" : "Worm2_walk_Ani";
    cachedAnimation(walkAniName, isFirst(variant) ? "worm1(%d).png" : "worm2(%d).png", 1, 16, 1.0f / 30);
}

void Worm::initStateMachine() { startStateMachine(WormStateWalk::getInstance()); }

void Worm::changeToGetHurt() { changeState(WormStateGetHurt::getInstance()); }

bool Worm::handleMessage(const Telegram& telegram) {
    const bool damage = telegram.msg == Msg_Hit || telegram.msg == Msg_IceHit;
    // A dead worm takes this way out too, so a late hit cannot kill it a second time.
    if (!damage || isDead()) {
        return handleStateMessage(telegram);
    }
    // Whoever sends a hit must point extraInfo at a float, since it is read as one unchecked. A
    // null pointer counts as no damage.
    const float amount = telegram.extraInfo != nullptr ? *static_cast<const float*>(telegram.extraInfo) : 0.0f;
    // The cast drops the fraction, which favours the attacker: 10 hp less 2.5 leaves 7, and 1 hp
    // less 0.5 leaves 0 and kills.
    hp = static_cast<int>(static_cast<float>(hp) - amount);
    showHurtEffect();
    if (hp > 0) {
        onSurvivedHit(telegram);
    } else {
        hp = 0;
        onKilled(telegram, telegram.msg == Msg_IceHit);
    }
    return true;
}

// The cool-down is 0 at the start of a life, so the first touch explodes at once. It goes on
// falling below zero while nothing is in contact.
void Worm::crawl(float dt) {
    attackCoolDown -= dt;
    if (target == nullptr || attackCoolDown > 0) {
        return;
    }
    // Contact means that the two bounding circles meet: radii of 10 and 15 touch at a distance of
    // 25 or less.
    if (getPosition().distance(target->getPosition()) <= getBoundingRadius() + target->getBoundingRadius()) {
        attackCoolDown = kAttackCoolDown;
        // Dies by its own hand first: the world books the worm itself as its killer.
        MessageDispatcher::Instance()->DispatchMsg(0, getID(), getID(), Msg_Hit, &data.hp);
        hitHero(&data.damage);
    }
}

void Worm::showDeathAnimation() {
    if (isFirst(variant)) {
        world->addWormDeathAnimation(getPosition(), bodySprite->getRotation(), bodySprite->getColor());
    } else {
        world->addWorm2DeathAnimation(getPosition(), bodySprite->getRotation(), bodySprite->getColor());
    }
}

void WormStateWalk::Enter(Worm* owner) {
    owner->playAnimation(Enemy::kWalkAnimation);
    owner->startPursuit();
}

void WormStateWalk::Execute(Worm* owner, float dt) {
    if (!owner->isDead()) {
        owner->crawl(dt);
    }
}

// Keeps a hurt worm from sliding on after its target while its clip stands still.
void WormStateWalk::Exit(Worm* owner) { owner->stopPursuit(); }

void WormStateGetHurt::Enter(Worm* owner) {
    // The crawl freezes on its frame.
    owner->stopBodyActions();
    // The clock sits on the worm, not in the state, so it has to be cleared on each entry or the
    // next flinch would end too early.
    owner->setHurtTime(0);
}

void WormStateGetHurt::Execute(Worm* owner, float dt) {
    owner->setHurtTime(owner->getHurtTime() + dt);
    if (owner->getHurtTime() > Enemy::kHurtSeconds) {
        owner->changeState(WormStateWalk::getInstance());
    }
}
