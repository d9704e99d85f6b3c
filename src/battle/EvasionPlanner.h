#pragma once

#include <array>

#include "engine/Geometry.h"

class GameBot;
class GameWorld;
class Prop;

// Where the autopilot walks the hero. A ring of headings is tried along a short look-ahead; each is
// scored by how close the enemies could come on the way (asked of the world's grid, with every enemy
// allowed to close in at its own speed), by the room the map leaves before its edges, by how far it
// leads from the crowd's centre, and by how well it keeps the hero circling the map centre one way
// instead of backing into a wall. Pickups are fetched and a lone enemy approached only while nothing
// is close. In a level, whose waves end only when the field is empty, enemies that bring others
// (graves, eggs, carriers, bosses) are hunted down even through the crowd: kept at a distance, their
// brood would fill the field for ever. No randomness and no allocation: the same battle gives the
// same walk.
class EvasionPlanner {
public:
    static constexpr int kHeadings = 16;
    // Seconds ahead at which a heading's path is checked.
    static constexpr std::array<float, 3> kLookAhead = {0.35f, 0.7f, 1.1f};
    // An enemy this much nearer than its reach (radius plus the ground it covers meanwhile) threatens.
    static constexpr float kDangerGap = 150.0f;
    // Points within this distance of an edge are avoided, the more the closer.
    static constexpr float kEdgeMargin = 170.0f;
    // Nearer than this (edge to edge) the hero flees rather than fetches or closes in.
    static constexpr float kSafeGap = 220.0f;
    // Pickups farther than this are left alone.
    static constexpr float kPickupReach = 700.0f;

    EvasionPlanner();

    // The unit direction to walk during the next think, or a zero vector to stand. gunRange tells how
    // near an enemy must be to be shot; below half HP a medical pickup comes first.
    Vec2 plan(const GameWorld& world, float gunRange, float hpRate);

private:
    struct Survey {
        const GameBot* nearest = nullptr;
        // Edge-to-edge distance of the nearest enemy.
        float nearestGap = 1e9f;
        // Away from the crowd, each enemy weighted by the inverse square of its distance; zero when
        // nobody is near.
        Vec2 away;
        // The nearest enemy to hunt down, if any.
        const GameBot* quarry = nullptr;
    };

    Survey survey(const GameWorld& world, const Vec2& here) const;
    // Whether the hunt for the quarry is on: it is out of the gun's easy reach.
    static bool hunting(const Survey& around, const Vec2& here, float gunRange);
    // The closest enemy could come to point within the given seconds, summed over the enemies near it.
    float danger(const GameWorld& world, const Vec2& point, float seconds) const;
    // How deep point lies in the margins along the four edges.
    static float edgeCost(const Vec2& point, const Size& map);
    // Where the pickup worth fetching lies; nothing when none is both near and clear of enemies.
    const Prop* pickupToFetch(const GameWorld& world, const Vec2& here, float hpRate) const;
    // Where the hero wants to go while nothing is close, or the hero's own position when nowhere.
    Vec2 goal(const GameWorld& world, const Survey& around, float gunRange, float hpRate) const;

    std::array<Vec2, kHeadings> headings;
    Vec2 lastHeading;
    // The way round the map centre: 1 counter-clockwise, -1 clockwise.
    float orbitSign = 1;
};
