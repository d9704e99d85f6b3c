/*
 * Flies a burning hazard in a straight line and keeps its particle batch in step with it. The
 * heading is fixed at creation; each Update then moves the node, tests for contact at intervals
 * and marks the hazard finished once it is off the map. The batch hangs under the world, so
 * position, rotation and removal are passed on to it by hand.
 */
#include "combat/Fire.h"

#include "battle/GameWorld.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystem.h"
#include "entity/Geometry2D.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"

namespace {
const char* const kFlameImage = "plists/fire.png";
const char* const kFlameFile = "plists/fire.plist";
constexpr int kFlameCapacity = 100;
}  // namespace

Fire* Fire::create(GameWorld* world, const Vec2& from, const Vec2& to) {
    Fire* fire = new Fire(world, from, to);
    if (!fire->init()) {
        fire->release();
        return nullptr;
    }
    return adoptAutoreleased(fire);
}

// From (0, 0) to (30, 40) the heading is (0.6, 0.8), so 0.1 s moves the fire by (12, 16) however
// far the target is.
Fire::Fire(GameWorld* world, const Vec2& from, const Vec2& to)
    : EnemyThings(world, kRadius, kSpeed, kDamage, (to - from).normalized()), from(from), to(to) {
    type = kTypeFire;
}

Fire::~Fire() {
    // Only our hold: the batch's parent may be going down with the world right now.
    if (flameBatch != nullptr) {
        flameBatch->release();
    }
}

bool Fire::init() {
    if (!EnemyThings::init()) {
        return false;
    }
    flameBatch = ParticleBatchNode::create(kFlameImage, kFlameCapacity);
    flameBatch->retain();
    world->addChild(flameBatch, kFlameZOrder);
    flame = ParticleSystem::create(kFlameFile);
    // Grouped: the flames trail with the batch as it flies instead of staying where they were born.
    flame->setPositionType(ParticleConfig::PositionType::Grouped);
    flame->setAutoRemoveOnFinish(true);
    flameBatch->addChild(flame);
    // Placed only now because both setters skip the batch while it is null.
    setPosition(from);
    setRotation(headingToDegree(getHeading()));
    return true;
}

void Fire::Update(float dt) {
    if (finished) {
        return;
    }
    const Vec2 old = getPosition();
    setPosition(old + getHeading() * (kSpeed * dt));
    checkTimer += dt;
    // With frames of 0.05 s the fourth one checks, at 0.20; the excess is dropped.
    if (checkTimer > kCheckInterval) {
        checkTimer = 0;
        GameBot* hero = getIntersectingBot(old, getPosition());
        // The hero may refuse the hit (shield, unhurt, dead); it still counts as done.
        if (hero != nullptr && hitIds.insert(hero->getID()).second) {
            // Reached only when the id was new to the set, so later contacts send nothing.
            MessageDispatcher::Instance()->DispatchMsg(0.0, 0, hero->getID(), Msg_Hit, &damage);
        }
    }
    if (world->isBulletOutOfMap(getPosition())) {
        finished = true;
    }
}

void Fire::setPosition(const Vec2& position) {
    EnemyThings::setPosition(position);
    if (flameBatch != nullptr) {
        flameBatch->setPosition(position);
    }
}

void Fire::setRotation(float degrees) {
    EnemyThings::setRotation(degrees);
    if (flameBatch != nullptr) {
        flameBatch->setRotation(degrees);
    }
}

void Fire::removeFromParentAndCleanup(bool cleanup) {
    // Without this the flames would stay in the world after the node has left.
    if (flameBatch != nullptr) {
        flameBatch->removeFromParentAndCleanup(cleanup);
    }
    EnemyThings::removeFromParentAndCleanup(cleanup);
}
