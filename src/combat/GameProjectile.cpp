/*
 * Moves a shot through the world and decides whom it strikes. flyStraight tests the coming step as
 * a segment against the world's grid, hands the nearest enemy to strike for the pierce and
 * critical draws, then moves and checks the map edge. startByTarget has to run first, since strike
 * reads the shooter, damage and chances stored there. hitIds remembers the victims of one flight,
 * and the visual, if there is one, is kept in step by the overridden node setters.
 */
#include "combat/GameProjectile.h"

#include <algorithm>

#include "battle/GameWorld.h"
#include "combat/GameBot.h"
#include "engine/MotionStreak.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "entity/Geometry2D.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"
#include "entity/RandomNumbers.h"

namespace {
// Only enemies are hit: the hero and anything else in the grid are passed through.
constexpr int kEnemyType = 1;
constexpr float kStreakFadeSeconds = 0.45f;
constexpr float kStreakMinSegment = 20.0f;
constexpr int kStreakZOrder = 19;
constexpr int kBulletBatchCapacity = 100;
// Starting capacities only: both vectors still grow past them when a shot meets more bots.
constexpr std::size_t kHitIdsReserve = 32;
constexpr std::size_t kIntersectingReserve = 64;
}  // namespace

// Speed and heading get their real values in startByTarget, at each launch.
GameProjectile::GameProjectile(GameWorld* world, int type, float radius)
    : MovingEntity(radius, 0.0f, 0.0f, Vec2(0, 1)), world(world), type(type), hitMessage(Msg_Hit) {
    hitIds.reserve(kHitIdsReserve);
    intersecting.reserve(kIntersectingReserve);
}

// The visual is not a child of this node and inherits nothing from it, so position, visibility and
// rotation are each passed on by hand.
void GameProjectile::setPosition(const Vec2& position) {
    Layer::setPosition(position);
    if (visual != nullptr) {
        visual->setPosition(position);
    }
}

void GameProjectile::setVisible(bool visible) {
    Layer::setVisible(visible);
    if (visual != nullptr) {
        visual->setVisible(visible);
    }
}

void GameProjectile::setRotation(float degrees) {
    Layer::setRotation(degrees);
    if (visual != nullptr) {
        visual->setRotation(degrees);
    }
}

// Both pointers are dropped because the visual's parent kept it alive and it may be gone after
// this call. When there is a trail, streak and visual are the same object, so they are cleared
// together.
void GameProjectile::removeFromParentAndCleanup(bool cleanup) {
    if (visual != nullptr) {
        visual->removeFromParentAndCleanup(cleanup);
        visual = nullptr;
        streak = nullptr;
    }
    Layer::removeFromParentAndCleanup(cleanup);
}

// Wipes the traces of the previous flight. The heading is normalized so that speed times dt is the
// true length of a step, and a critical hit does double damage: 10 becomes 20.
void GameProjectile::startByTarget(GameBot* shooterBot, const Vec2& direction, float damageValue, float speed,
                                   float pierceChance, float critChance) {
    shooter = shooterBot;
    damage = damageValue;
    critDamage = 2.0f * damageValue;
    pierce = pierceChance;
    crit = critChance;
    finished = false;
    setMaxSpeed(speed);
    setHeading(direction.normalized());
    hitIds.clear();
    setVisible(true);
}

// Calls touched(bot, position) for every enemy the segment from `from` to `to` touches, in grid order.
// Only the cells within reach of the segment's box are looked at, however dense the crowd.
template <class Touched>
void GameProjectile::forEachTouchedEnemy(const Vec2& from, const Vec2& to, Touched&& touched) const {
    const GameBot::Grid* grid = world->getGrid();
    // A contact needs centres closer than the sum of both radii, so the box grows by this shot's
    // radius plus the largest one in the grid. With 5 and 20, a bot centred 25 beside the segment
    // is still looked at.
    const float reach = grid->getLargestRadius() + getBoundingRadius();
    const Vec2 low(std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach);
    const Vec2 high(std::max(from.x, to.x) + reach, std::max(from.y, to.y) + reach);
    const float radius = getBoundingRadius();
    grid->forEachMemberNear(low, high, [&](GameBot* bot) {
        const Vec2& position = bot->getPosition();
        if (position.x < low.x || position.x > high.x || position.y < low.y || position.y > high.y) {
            return;
        }
        if (bot->getType() == kEnemyType &&
            DistToLineSegment(from, to, position) < bot->getBoundingRadius() + radius) {
            touched(bot, position);
        }
    });
}

// Squared distances are enough to find the nearest. The comparison is strict, so on a tie the bot
// met first in grid order stays.
GameBot* GameProjectile::getClosestIntersectingBot(const Vec2& from, const Vec2& to) {
    GameBot* closest = nullptr;
    float closestDistanceSq = 0.0f;
    forEachTouchedEnemy(from, to, [&](GameBot* bot, const Vec2& position) {
        const float distanceSq = Vec2DDistanceSq(position, from);
        if (closest == nullptr || distanceSq < closestDistanceSq) {
            closest = bot;
            closestDistanceSq = distanceSq;
        }
    });
    return closest;
}

// Refills one member list, so a caller still walking the returned reference must not call this
// again meanwhile.
const std::vector<GameBot*>& GameProjectile::getListOfIntersectingBots(const Vec2& from, const Vec2& to) {
    intersecting.clear();
    forEachTouchedEnemy(from, to, [&](GameBot* bot, const Vec2&) { intersecting.push_back(bot); });
    return intersecting;
}

GameBot* GameProjectile::getClosestBot(const Vec2& position, float radius) {
    GameBot::Grid* grid = world->getGrid();
    grid->CalculateNeighbors(position, radius);
    GameBot* closest = nullptr;
    float closestDistanceSq = 0.0f;
    for (GameBot* bot : grid->getNeighbors()) {
        if (bot->getType() != kEnemyType || bot->isDead()) {
            continue;
        }
        const float distanceSq = Vec2DDistanceSq(bot->getPosition(), position);
        if (closest == nullptr || distanceSq < closestDistanceSq) {
            closest = bot;
            closestDistanceSq = distanceSq;
        }
    }
    return closest;
}

// The binary search relies on hitIds being sorted, which markHit keeps up.
bool GameProjectile::isBotHited(int id) const { return std::binary_search(hitIds.begin(), hitIds.end(), id); }

// With {3, 8}, marking 5 gives {3, 5, 8}, and marking 8 again changes nothing.
void GameProjectile::markHit(int id) {
    const auto at = std::lower_bound(hitIds.begin(), hitIds.end(), id);
    if (at == hitIds.end() || *at != id) {
        hitIds.insert(at, id);
    }
}

bool GameProjectile::strike(GameBot* victim, int message) {
    // A draw of 0.5 against a pierce of 0.3 ends the shot, while 0.2 lets it fly on. The flag
    // alone is set here, so this last victim still gets its telegram.
    if (RandFloat() >= pierce) {
        finished = true;
    }
    const bool critical = RandFloat() < crit;
    // The telegram carries a pointer, so it refers to a member of the shot and not to a local that
    // dies with this call.
    MessageDispatcher::Instance()->DispatchMsg(0.0, shooter->getID(), victim->getID(), message,
                                               critical ? &critDamage : &damage);
    return critical;
}

Vec2 GameProjectile::stepAfterContact(const Vec2& from, const GameBot* victim, float dt) const {
    const float radius = victim->getBoundingRadius();
    // The distance is compared with the squared radius, as the game always did: a shot that
    // touches a body this frame practically always stops on the spot.
    if (from.distance(victim->getPosition()) <= radius * radius) {
        return Vec2();
    }
    // Beyond that limit the shot is slowed by the radius: speed 600, radius 20 and dt 0.02 give a
    // step of 11.6 instead of 12.
    return getHeading() * ((getMaxSpeed() - radius) * dt);
}

void GameProjectile::flyStraight(float dt) {
    const Vec2 from = getPosition();
    Vec2 step = getHeading() * (getMaxSpeed() * dt);
    // The whole step is tested before the move, so a fast shot cannot jump over a bot between two
    // frames.
    GameBot* victim = getClosestIntersectingBot(from, from + step);
    if (victim != nullptr && !isBotHited(victim->getID())) {
        const bool critical = strike(victim, hitMessage);
        // Remembered so that a piercing shot does not strike the same bot again in the frames it
        // needs to pass through it.
        markHit(victim->getID());
        step = stepAfterContact(from, victim, dt);
        if (showsHitEffects) {
            world->addHitAnimation(from + step, getHeading());
            if (critical) {
                world->addCritAnimation(from + step);
            }
        }
    }
    setPosition(from + step);
    if (world->isBulletOutOfMap(getPosition())) {
        finished = true;
    }
}

MotionStreak* GameProjectile::addStreak(float width, const char* image, bool fastMode) {
    streak = MotionStreak::create(kStreakFadeSeconds, kStreakMinSegment, width, Color3B::white(), image);
    streak->setFastMode(fastMode);
    world->addChild(streak, kStreakZOrder);
    visual = streak;
    return streak;
}

void GameProjectile::restartStreak() {
    if (streak != nullptr) {
        streak->reset();
    }
}

// The batch is shared by name, so the z order given here moves every bullet in it, and the latest
// call wins.
Sprite* GameProjectile::addBulletSprite(const char* frameName, const Vec2& anchor, int batchZOrder) {
    SpriteBatchNode* batch = world->getSpriteBatchNodeByName("bullet", kBulletBatchCapacity);
    batch->setLocalZOrder(batchZOrder);
    Sprite* sprite = Sprite::createWithSpriteFrameName(frameName);
    sprite->setAnchorPoint(anchor);
    batch->addChild(sprite);
    visual = sprite;
    return sprite;
}
