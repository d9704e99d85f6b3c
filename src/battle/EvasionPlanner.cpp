#include "battle/EvasionPlanner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/GameWorld.h"
#include "battle/Prop.h"
#include "combat/EnemyThings.h"
#include "combat/Goo.h"
#include "combat/Hero.h"

namespace {

// How much each part of a heading's score counts. Circling has to weigh most: a hero that only
// flees ends in a corner.
constexpr float kDangerWeight = 3.0f;
constexpr float kEdgeWeight = 8.0f;
constexpr float kAwayWeight = 1.2f;
constexpr float kOrbitWeight = 5.0f;
constexpr float kGoalWeight = 1.5f;
// A hunt leads through the crowd: fleeing and circling count for this share only, the quarry more.
constexpr float kHuntThreatShare = 0.25f;
constexpr float kHuntWeight = 4.0f;
// On a full field shooting only makes room for more: a hunt then goes through the danger too.
constexpr float kFullFieldDangerShare = 0.3f;
// The quarry is hunted until it is this share of the gun's range away.
constexpr float kHuntRangeShare = 0.35f;
constexpr float kKeepWeight = 0.3f;
// Enemies farther than this do not pull the crowd's centre.
constexpr float kCrowdReach = 600.0f;
// Hazards are given this much room besides their own radius.
constexpr float kHazardRoom = 25.0f;
// A pickup is clear when the enemies could come no closer to it than this much danger.
constexpr float kClearPickupDanger = 0.4f;
// The orbit runs this far out from the map centre, as a share of the map's shorter side.
constexpr float kOrbitShare = 0.3f;

bool isAlive(const GameBot* bot) { return bot != nullptr && bot->isVisible() && bot->getHp() > 0; }

// Enemies that bring others into a level: graves, eggs, carriers and the bosses.
bool bringsOthers(int enemyId) {
    return (enemyId >= 9 && enemyId <= 11) || (enemyId >= 20 && enemyId <= 40) || (enemyId >= 45 && enemyId <= 71);
}

bool isLevel(const GameWorld& world) {
    return world.getGameMode() == GameWorld::kModeCampaign || world.getGameMode() == GameWorld::kModeExpert;
}

// Where a hazard burns: a goo glob flies to where it lands and lies there; fire is where it is.
Vec2 burningSpot(const EnemyThings* hazard) {
    if (hazard->getType() == EnemyThings::kTypeGoo) return static_cast<const Goo*>(hazard)->getTo();
    return hazard->getPosition();
}

Vec2 clampToMap(const Vec2& point, const Size& map, float radius) {
    return Vec2(std::clamp(point.x, radius, std::max(radius, map.width - radius)),
                std::clamp(point.y, radius, std::max(radius, map.height - radius)));
}

}  // namespace

EvasionPlanner::EvasionPlanner() {
    for (int index = 0; index < kHeadings; ++index) {
        float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(index) / kHeadings;
        headings[static_cast<size_t>(index)] = Vec2(std::cos(angle), std::sin(angle));
    }
}

Vec2 EvasionPlanner::plan(const GameWorld& world, float gunRange, float hpRate) {
    const Hero* hero = world.getHero();
    const Vec2 here = hero->getPosition();
    const Size map = world.getMapSize();
    const Survey around = survey(world, here);
    const Vec2 target = goal(world, around, gunRange, hpRate);
    const Vec2 toGoal = target.distance(here) > 1 ? (target - here).normalized() : Vec2();
    const bool quarryHunt = hunting(around, here, gunRange);
    // Closing on an enemy beyond the gun's range counts as a hunt: weighed against circling, the
    // approach alone left the hero hovering at the edge of its fire, with slow, tough enemies trailing.
    const bool outOfRange = around.nearest != nullptr && around.nearestGap >= kSafeGap &&
                            here.distance(around.nearest->getPosition()) > gunRange;
    const bool hunt = quarryHunt || outOfRange;
    const bool fieldFull = static_cast<int>(world.getEnemies().size()) >= world.getLivingEnemyCap();
    const float dangerWeight = quarryHunt && fieldFull ? kDangerWeight * kFullFieldDangerShare : kDangerWeight;
    // 0 while the nearest enemy is twice the safe gap away, 1 when it touches.
    const float threat = std::clamp(1.0f - around.nearestGap / (2 * kSafeGap), 0.0f, 1.0f);
    if (threat <= 0 && toGoal.length() == 0) {
        lastHeading = Vec2();
        return Vec2();
    }

    // Round the map centre on a ring well inside the edges where enemies come in.
    const Vec2 fromCentre = here - Vec2(map.width / 2, map.height / 2);
    const float radius = fromCentre.length();
    const float ring = kOrbitShare * std::min(map.width, map.height);
    Vec2 tangent;
    Vec2 toRing;
    if (radius > 1) {
        tangent = Vec2(-fromCentre.y, fromCentre.x) / radius * orbitSign;
        toRing = fromCentre / radius * std::clamp((ring - radius) / ring, -1.0f, 1.0f);
    }

    const float heroRadius = hero->getBoundingRadius();
    const float speed = hero->getSpeed();
    Vec2 best;
    float bestScore = -1e30f;
    for (const Vec2& heading : headings) {
        float score = 0;
        for (float seconds : kLookAhead) {
            Vec2 point = clampToMap(here + heading * (speed * seconds), map, heroRadius);
            score -= dangerWeight * danger(world, point, seconds) + kEdgeWeight * edgeCost(point, map);
        }
        const float threatShare = hunt ? threat * kHuntThreatShare : threat;
        score += threatShare * (kAwayWeight * heading.dot(around.away) + kOrbitWeight * heading.dot(tangent + toRing));
        score += (hunt ? kHuntWeight : kGoalWeight) * heading.dot(toGoal) + kKeepWeight * heading.dot(lastHeading);
        if (score > bestScore) {
            bestScore = score;
            best = heading;
        }
    }
    // The walk has turned round: keep circling the new way instead of fighting it.
    if (threat > 0 && best.dot(tangent) < -0.5f) orbitSign = -orbitSign;
    lastHeading = best;
    return best;
}

EvasionPlanner::Survey EvasionPlanner::survey(const GameWorld& world, const Vec2& here) const {
    Survey around;
    const float heroRadius = world.getHero()->getBoundingRadius();
    const bool huntsBroods = isLevel(world);
    float quarryDistance = 1e9f;
    Vec2 push;
    for (GameBot* enemy : world.getEnemies()) {
        if (!isAlive(enemy)) continue;
        Vec2 away = here - enemy->getPosition();
        float distance = away.length();
        float gap = distance - enemy->getBoundingRadius() - heroRadius;
        if (gap < around.nearestGap) {
            around.nearestGap = gap;
            around.nearest = enemy;
        }
        if (huntsBroods && distance < quarryDistance && bringsOthers(enemy->getEnemyId())) {
            quarryDistance = distance;
            around.quarry = enemy;
        }
        if (distance < 1 || distance > kCrowdReach) continue;
        push += away / (distance * distance * distance);
    }
    if (push.length() > 0) around.away = push.normalized();
    return around;
}

float EvasionPlanner::danger(const GameWorld& world, const Vec2& point, float seconds) const {
    const Hero* hero = world.getHero();
    const float heroRadius = hero->getBoundingRadius();
    // The grid is asked wide enough for the fastest, largest enemies; the gap below decides.
    constexpr float kWidestReach = 120.0f + 60.0f;
    GameBot::Grid* grid = world.getGrid();
    grid->CalculateNeighbors(point, kDangerGap + kWidestReach * (1 + seconds) + heroRadius);
    float sum = 0;
    for (const GameBot* bot : grid->getNeighbors()) {
        if (bot == hero || !isAlive(bot)) continue;
        float reach = bot->getBoundingRadius() + heroRadius + bot->getMaxSpeed() * seconds;
        float gap = point.distance(bot->getPosition()) - reach;
        if (gap >= kDangerGap) continue;
        float closeness = 1.0f - std::max(gap, 0.0f) / kDangerGap;
        sum += closeness * closeness;
    }
    for (const EnemyThings* hazard : world.getHazards()) {
        if (hazard == nullptr || hazard->isFinished()) continue;
        if (point.distance(burningSpot(hazard)) < hazard->getBoundingRadius() + heroRadius + kHazardRoom) sum += 1;
    }
    return sum;
}

float EvasionPlanner::edgeCost(const Vec2& point, const Size& map) {
    auto depth = [](float distance) {
        float inside = std::max(0.0f, 1.0f - distance / kEdgeMargin);
        return inside * inside;
    };
    return depth(point.x) + depth(map.width - point.x) + depth(point.y) + depth(map.height - point.y);
}

const Prop* EvasionPlanner::pickupToFetch(const GameWorld& world, const Vec2& here, float hpRate) const {
    const float speed = std::max(1.0f, world.getHero()->getSpeed());
    const Prop* chosen = nullptr;
    float chosenCost = kPickupReach;
    for (const Prop* prop : world.getProps()) {
        if (prop == nullptr || !prop->isVisible() || prop->isFinished() || prop->isFlying()) continue;
        float distance = here.distance(prop->getPosition());
        // A hurt hero walks twice as far for a medical pickup.
        float cost = prop->getKind() == Prop::Hp && hpRate < 0.5f ? distance / 2 : distance;
        if (cost >= chosenCost) continue;
        if (danger(world, prop->getPosition(), distance / speed) > kClearPickupDanger) continue;
        chosenCost = cost;
        chosen = prop;
    }
    return chosen;
}

bool EvasionPlanner::hunting(const Survey& around, const Vec2& here, float gunRange) {
    return around.quarry != nullptr && here.distance(around.quarry->getPosition()) > gunRange * kHuntRangeShare;
}

Vec2 EvasionPlanner::goal(const GameWorld& world, const Survey& around, float gunRange, float hpRate) const {
    const Vec2 here = world.getHero()->getPosition();
    if (hunting(around, here, gunRange)) return around.quarry->getPosition();
    if (around.nearestGap < kSafeGap) return here;
    if (const Prop* prop = pickupToFetch(world, here, hpRate)) return prop->getPosition();
    // Close in until the nearest enemy is well within the gun's range.
    if (around.nearest != nullptr && here.distance(around.nearest->getPosition()) > gunRange * 0.8f)
        return around.nearest->getPosition();
    return here;
}
