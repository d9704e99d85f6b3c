/*
 * Moves a rocket along its heading and turns its first contact of a frame into a blast.
 * startByTarget aims and places it; Update then tests the path of the coming step, strikes the
 * closest bot on it and hands the same critical result to explode, which messages the other bots
 * the grid finds near the impact. The inherited `finished` flag stops further updates.
 */
#include "combat/ProjectileRPG.h"

#include "battle/GameWorld.h"
#include "combat/GameBot.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/Sprite.h"
#include "entity/Geometry2D.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"

namespace {
constexpr float kRadius = 5.0f;
constexpr int kBatchZOrder = 19;
constexpr const char* kAnimationName = "RPG_Ani";
constexpr int kAnimationFrames = 4;
constexpr float kSecondsPerFrame = 1.0f / 24.0f;
constexpr std::size_t kBlastVictimsReserve = 64;

// The first rocket builds the animation and stores it under its name; later ones take it from the
// cache. Four frames at 1/24 second last about 0.17 seconds.
Animation* rocketAnimation() {
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = cache->getAnimation(kAnimationName);
    if (animation == nullptr) {
        animation = Animation::createWithFramePattern("rpg(%d).png", 1, kAnimationFrames, kSecondsPerFrame);
        cache->addAnimation(animation, kAnimationName);
    }
    return animation;
}
}  // namespace

ProjectileRPG* ProjectileRPG::create(GameWorld* world) {
    auto* rocket = new ProjectileRPG(world);
    if (!rocket->init()) {
        rocket->release();
        return nullptr;
    }
    return adoptAutoreleased(rocket);
}

ProjectileRPG::ProjectileRPG(GameWorld* world) : GameProjectile(world, kKind, kRadius) {
    // explode refills this one vector, so a blast reaching up to 64 bots needs no new allocation.
    blastVictims.reserve(kBlastVictimsReserve);
}

bool ProjectileRPG::init() {
    if (!GameProjectile::init()) {
        return false;
    }
    Sprite* rocket = addBulletSprite("rpg(1).png", Vec2(0.5f, 0.72727275f), kBatchZOrder);
    rocket->runAction(Animate::create(rocketAnimation()));
    return true;
}

void ProjectileRPG::startByTarget(GameBot* shooterBot, const Vec2& direction, float damageValue, float speed,
                                  float pierceChance, float critChance) {
    GameProjectile::startByTarget(shooterBot, direction, damageValue, speed, pierceChance, critChance);
    setRotation(headingToDegree(getHeading()));
    setPosition(shooterBot->getShootPos());
}

void ProjectileRPG::Update(float dt) {
    if (finished) {
        return;
    }
    const Vec2 from = getPosition();
    Vec2 step = getHeading() * (getMaxSpeed() * dt);
    // No hit list: a rocket that flies on keeps hitting whatever it overlaps.
    if (GameBot* victim = getClosestIntersectingBot(from, from + step)) {
        const bool critical = strike(victim, Msg_Hit);
        // The contact replaces the full step, so the blast and the rocket's new position use the
        // same point.
        step = stepAfterContact(from, victim, dt);
        explode(from + step, victim, critical);
    }
    setPosition(from + step);
    // Tested after the move, on the position the rocket has just reached.
    if (world->isBulletOutOfMap(getPosition())) {
        finished = true;
    }
}

void ProjectileRPG::explode(const Vec2& impact, const GameBot* victim, bool critical) {
    GameBot::Grid* grid = world->getGrid();
    grid->CalculateNeighbors(impact, kBlastRadius);
    // The list is a member reused by each blast, so the bots of the previous one have to go first.
    blastVictims.clear();
    for (GameBot* bot : grid->getNeighbors()) {
        blastVictims.push_back(bot);
    }
    world->addBombAnimation(impact, false);
    MessageDispatcher* dispatcher = MessageDispatcher::Instance();
    for (GameBot* bot : blastVictims) {
        // The victim already took its damage in strike and would otherwise be hit twice by one
        // rocket.
        if (bot != victim && bot != shooter) {
            // The message carries a pointer to the rocket's own damage field, not a number.
            dispatcher->DispatchMsg(0.0, shooter->getID(), bot->getID(), Msg_Hit, critical ? &critDamage : &damage);
        }
    }
    if (critical) {
        world->addCritAnimation(impact);
    }
}
