/*
 * Runs an egg on a timer instead of a state machine. When the time is up the egg sends itself a
 * hit, so hatching and being shot both end in the same death handler. That handler tells the two
 * apart by the sender and spawns the young.
 */
#include "enemies/WormEgg.h"

#include "battle/GameWorld.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"
#include "entity/Telegram.h"

namespace {

constexpr float kBurstRadius = 30.0f;

bool isFirst(WormEgg::Type variant) { return variant == WormEgg::Type::One; }

}  // namespace

WormEgg* WormEgg::create(GameWorld* world, SpriteBatchNode* batchNode, const EnemyData& record, Type variant) {
    return finishCreate(new WormEgg(world, batchNode, record, variant));
}

Enemy::BodyLook WormEgg::getBodyLook() const {
    return {isFirst(variant) ? "worm1egg(1).png" : "worm2egg(1).png", std::nullopt, std::nullopt, 1.0f, 5};
}

void WormEgg::initAnimation() {
    // Both pulse once a second.
    walkAniName = isFirst(variant) ? "Worm1Egg_Ani" : "Worm2Egg_Ani";
    if (isFirst(variant)) {
        cachedAnimation(walkAniName, "worm1egg(%d).png", 1, 5, 1.0f / 5);
    } else {
        cachedAnimation(walkAniName, "worm2egg(%d).png", 1, 10, 1.0f / 10);
    }
}

void WormEgg::initStateMachine() { playAnimation(kWalkAnimation); }

void WormEgg::Update(float dt) {
    if (isDead()) {
        return;
    }
    advanceBody(dt);
    // Leaves before the hatch timer is touched, so a freeze puts hatching off by as long as it
    // lasts.
    if (countDownFreeze(dt)) {
        return;
    }
    GameBot::Update(dt);
    hatchTime -= dt;
    if (hatchTime <= 0) {
        // Re-armed before the hit, so an egg that outlived it would wait another full turnRate
        // instead of hitting itself every frame.
        hatchTime = data.turnRate;
        // The egg's own id as sender is what onKilled() looks for to hatch the full brood.
        MessageDispatcher::Instance()->DispatchMsg(0, getID(), getID(), Msg_Hit, &data.hp);
    }
}

void WormEgg::onSurvivedHit(const Telegram&) { playHitSound(); }

void WormEgg::onKilled(const Telegram& telegram, bool byIce) {
    Enemy::onKilled(telegram, byIce);
    if (world == nullptr) {
        return;
    }
    const int hatched = telegram.sender == getID() ? kHatchedWhole : kHatchedShot;
    // The record's damage is a kind of enemy here, not an amount: 5 there makes the young id 5.
    // All of them appear on the egg's own spot.
    const int hatchlingId = static_cast<int>(data.damage);
    for (int i = 0; i < hatched; ++i) {
        world->createEnemyByID(hatchlingId, getPosition(), true);
    }
}

void WormEgg::showDeathAnimation() { world->addDeathBloodRandRang(getPosition(), kBurstRadius); }
