/*
 * Carries a pickup from its appearance to its collection or expiry. Update runs the life: a lying
 * pickup ages, fades and checks now and then for the hero, while a flying one closes in each
 * frame. Both ways of being taken end in pickUp, which sends the message and sets finished; after
 * that Update does nothing until reset starts another life. init and reset share startLife, so
 * what a past life changed on the sprite's look must be put back there.
 */
#include "battle/Prop.h"

#include <array>
#include <string>

#include "battle/GameWorld.h"
#include "combat/Hero.h"
#include "profile/DataCenter.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"

namespace {

const std::array<std::string, 9> kFrames = {
    "Prop_Around.png", "Prop_Hp.png",    "Prop_Ice.png",     "Prop_Nuclear.png", "Prop_Shield.png",
    "Prop_Speed.png",  "Prop_Vrille.png", "Prop_Time.png",   "Prop_Gold.png",
};

constexpr float kGoldSpriteFactor = 0.5f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseLow = 0.5f;
constexpr float kPulseHigh = 0.75f;
// Reach beyond the hero's body: touch for power-ups, and gold starts flying this much further out.
constexpr float kTouchReach = 3.0f;
constexpr float kGoldPullReach = 60.0f;
constexpr float kArrivalReach = 5.0f;
constexpr int kWaitTag = 0x9a01;

const std::string& frameOf(Prop::Type kind) {
    const size_t index = static_cast<size_t>(kind);
    return index < kFrames.size() ? kFrames[index] : kFrames[Prop::Gold];
}

}  // namespace

Prop* Prop::create(GameWorld* world, Type kind, int value, float scale) {
    Prop* prop = new Prop(world, kind, value, scale);
    if (!prop->init()) {
        prop->release();
        return nullptr;
    }
    return adoptAutoreleased(prop);
}

Prop::Prop(GameWorld* world, Type kind, int value, float scale)
    : world(world), kind(kind), value(value), scale(scale) {}

Prop::~Prop() {
    // Both actions were retained when built, and either may be null: wait until WaitSeconds is
    // first called, pulse if init failed early.
    for (Action* kept : {pulse, wait}) {
        if (kept != nullptr) {
            kept->release();
        }
    }
}

bool Prop::init() {
    if (!Layer::init()) {
        return false;
    }
    sprite = Sprite::createWithSpriteFrameName(frameOf(kind));
    addChild(sprite);
    // Built with the pickup, whatever its first kind: a pooled gold coin may come back as a power-up.
    pulse = RepeatForever::create(
        Sequence::create(ScaleTo::create(kPulseSeconds, kPulseLow), ScaleTo::create(kPulseSeconds, kPulseHigh)));
    // The extra reference keeps the pulse alive when stopAllActions takes it off the sprite, so
    // the next life can run it again.
    pulse->retain();
    startLife();
    return true;
}

void Prop::reset(Type newKind, int newValue, float newScale) {
    kind = newKind;
    value = newValue;
    scale = newScale;
    finished = false;
    flying = false;
    checkTimer = 0;
    toHero = Vec2();
    // A pull still waiting from the last life would otherwise set flying in the new one.
    stopActionByTag(kWaitTag);
    setVisible(true);
    sprite->setSpriteFrame(frameOf(kind));
    startLife();
}

void Prop::startLife() {
    lifetime = kind == Hp ? kHpLifetime : kLifetime;
    // Ends the last life's pulse, so a coin does not inherit it; the next two lines undo the
    // expiry and the fade.
    sprite->stopAllActions();
    sprite->setVisible(true);
    sprite->setOpacity(255);
    if (kind == Gold) {
        sprite->setScale(scale * kGoldSpriteFactor);
        return;
    }
    sprite->setScale(scale);
    sprite->runAction(pulse);
}

void Prop::WaitSeconds(float seconds) {
    // The kept action is rebuilt when the delay differs, since the seconds are fixed inside it.
    if (wait == nullptr || waitSeconds != seconds) {
        if (wait != nullptr) {
            wait->release();
        }
        wait = Sequence::create(DelayTime::create(seconds), CallFunc::create([this] { flying = true; }));
        wait->setTag(kWaitTag);
        wait->retain();
        waitSeconds = seconds;
    }
    runAction(wait);
}

void Prop::pickUp() {
    MessageDispatcher::Instance()->DispatchMsg(0, 0, world->getHero()->getID(), Msg_PickProp, this);
    finished = true;
}

void Prop::Update(float dt) {
    if (finished) {
        return;
    }
    const GameBot* hero = world->getHero();
    const Vec2 heroPosition = hero->getPosition();
    const float heroRadius = hero->getBoundingRadius();
    if (flying) {
        toHero = heroPosition - getPosition();
        // The step is per call and ignores dt, and a flying pickup returns below without ageing,
        // so it cannot expire on the way.
        setPosition(getPosition() + toHero.normalized() * flySpeed);
        const float arrival = heroRadius + kArrivalReach;
        if ((heroPosition - getPosition()).lengthSquared() <= arrival * arrival) {
            flying = false;
            pickUp();
        }
        return;
    }
    lifetime -= dt;
    if (lifetime <= 0) {
        finished = true;
        sprite->setVisible(false);
        return;
    }
    if (lifetime <= kFadeSeconds) {
        // With 1.5 s left of the 3 s fade, the opacity is 127.
        sprite->setOpacity(static_cast<uint8_t>(lifetime / kFadeSeconds * 255));
    }
    checkTimer += dt;
    if (!(checkTimer > kCheckSeconds)) {
        return;
    }
    checkTimer = 0;
    const float reach = heroRadius + kTouchReach;
    const float distanceSq = (heroPosition - getPosition()).lengthSquared();
    // With a hero radius of 20, power-ups are taken within 23 and gold starts flying within 83.
    if (kind != Gold) {
        if (distanceSq <= reach * reach) {
            pickUp();
        }
    } else if (distanceSq <= (reach + kGoldPullReach) * (reach + kGoldPullReach)) {
        flying = true;
    }
}
