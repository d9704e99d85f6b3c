/*
 * Throws a glob from one point to another and leaves a puddle that hurts the hero. init builds the
 * sprite and the flight action once, and launch runs them from the start point. The end of the
 * move sets checking, and from then on Update counts the lifetime and looks for the hero. Once
 * finished, a goo can be hidden by retire and flown again by relaunch with the same sprite and
 * actions.
 */
#include "combat/Goo.h"

#include "battle/GameWorld.h"
#include "battle/ReusableMoveBy.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/CallFunc.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "entity/Geometry2D.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"

namespace {
const char* const kAnimationName = "Ani_Goo";
const char* const kFramePattern = "goo%03d.png";
const char* const kFirstFrame = "goo001.png";
// Thirty frames of a thirtieth of a second make one second, and the move takes its duration from
// the animation, so both end together.
constexpr int kFrameCount = 30;
constexpr float kFrameDelay = 1.0f / 30;
constexpr int kSheetCapacity = 29;

// Built on first need and kept for every later glob.
Animation* gooAnimation() {
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = cache->getAnimation(kAnimationName);
    if (animation == nullptr) {
        animation = Animation::createWithFramePattern(kFramePattern, 1, kFrameCount, kFrameDelay);
        cache->addAnimation(animation, kAnimationName);
    }
    return animation;
}
}  // namespace

Goo* Goo::create(GameWorld* world, const Vec2& from, const Vec2& to) {
    Goo* goo = new Goo(world, from, to);
    if (!goo->init()) {
        goo->release();
        return nullptr;
    }
    return adoptAutoreleased(goo);
}

Goo::Goo(GameWorld* world, const Vec2& from, const Vec2& to)
    : EnemyThings(world, kRadius, kSpeed, kDamage, (to - from).normalized()), from(from), to(to) {
    type = kTypeGoo;
}

Goo::~Goo() {
    if (globSprite != nullptr) {
        // The flight's call-back points at this goo: it must not outlive it. The sprite's parent is
        // left alone, as it may be going down with the world right now.
        globSprite->stopAllActions();
        globSprite->release();
    }
    if (flight != nullptr) {
        flight->release();
    }
}

bool Goo::init() {
    if (!EnemyThings::init()) {
        return false;
    }
    SpriteBatchNode* sheet = world->getSpriteBatchNodeByName(kSheetName, kSheetCapacity);
    sheet->setLocalZOrder(kSheetZOrder);
    globSprite = Sprite::createWithSpriteFrameName(kFirstFrame);
    // This reference keeps the sprite usable after it has left the batch; the destructor gives it
    // back.
    globSprite->retain();
    sheet->addChild(globSprite);

    Animation* animation = gooAnimation();
    flightMove = ReusableMoveBy::create(animation->getDuration());
    // The frames and the move run side by side, and the call-back comes after the move because it
    // is the last step of the sequence.
    flight = Spawn::create(Animate::create(animation),
                           Sequence::create(flightMove, CallFunc::create([this] { startCheckTarget(); })));
    flight->retain();
    launch();
    return true;
}

// The flight is a single action object, so it is stopped before it is run again, and the new
// distance has to be set before it starts.
void Goo::launch() {
    setPosition(from);
    setRotation(headingToDegree(getHeading()));
    flightMove->setDistance(to - from);
    globSprite->stopAction(flight);
    globSprite->runAction(flight);
}

void Goo::retire() {
    // Also drops a call-back still waiting, which would otherwise switch checking on for a hidden
    // glob.
    globSprite->stopAllActions();
    globSprite->setVisible(false);
}

void Goo::relaunch(const Vec2& newFrom, const Vec2& newTo) {
    from = newFrom;
    to = newTo;
    setHeading((to - from).normalized());
    // Off until the glob lands, or it would burn while still in the air.
    checking = false;
    finished = false;
    lifetime = kLifetime;
    checkTimer = 0;
    globSprite->setVisible(true);
    launch();
}

void Goo::Update(float dt) {
    // Nothing counts during the flight, so the whole lifetime is left for the puddle.
    if (!checking || finished) {
        return;
    }
    lifetime -= dt;
    if (lifetime <= 0) {
        finished = true;
        return;
    }
    checkTimer += dt;
    if (checkTimer <= kCheckInterval) {
        return;
    }
    checkTimer = 0;
    GameBot* hero = world->getHero();
    if (hero == nullptr) {
        return;
    }
    // A hero of radius 20 and a glob of 15 give a reach of 35, compared squared as 1225.
    const float reach = hero->getBoundingRadius() + kRadius;
    // The sprite's position is used because the flight moves the sprite alone; the node stays
    // where it was launched.
    if (Vec2DDistanceSq(globSprite->getPosition(), hero->getPosition()) <= reach * reach) {
        MessageDispatcher::Instance()->DispatchMsg(0.0, 0, hero->getID(), Msg_AcidHit, &damage);
    }
}

void Goo::setPosition(const Vec2& position) {
    EnemyThings::setPosition(position);
    if (globSprite != nullptr) {
        globSprite->setPosition(position);
    }
}

void Goo::setRotation(float degrees) {
    EnemyThings::setRotation(degrees);
    if (globSprite != nullptr) {
        globSprite->setRotation(degrees);
    }
}

void Goo::removeFromParentAndCleanup(bool cleanup) {
    if (globSprite != nullptr) {
        globSprite->removeFromParentAndCleanup(cleanup);
    }
    EnemyThings::removeFromParentAndCleanup(cleanup);
}
