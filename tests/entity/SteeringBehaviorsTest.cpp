/*
 * Checks the steering force that results from each behaviour and from combinations of them. Every
 * case puts an owner and its neighbours into a grid, switches behaviours on and compares the
 * calculated vector with one worked out by hand. Steering reads the owner's position, heading and
 * speed, its target and the grid; the neighbour search leaves its result in the grid, where other
 * code can read it. Random numbers matter only when two bodies share a spot, and there the seed
 * makes the outcome repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "entity/MovingEntity.h"
#include "entity/SteeringBehaviors.h"

namespace {

// A combatant reduced to what steering reads; it aims straight at what it pursues.
class Walker : public MovingEntity {
public:
    // The given speed becomes the maximum, and a moving entity starts at its maximum, so passing 0
    // makes an owner without speed.
    Walker(Vec2 position, Vec2 heading, float speed) : MovingEntity(10, speed, 3.14159f, heading), position(position) {}
    Vec2 getPosition() const { return position; }
    // Returning the point unchanged makes the expected pursuit force simply target minus owner.
    Vec2 getTargetPosition(const Vec2& point) const { return point; }

    Vec2 position;
};

using Steering = SteeringBehaviors<Walker>;
using Behavior = Steering::Behavior;
using Grid = CellSpacePartition<Walker*>;

struct Neighbor {
    Vec2 position;
    Vec2 heading;
};

struct Case {
    const char* name;
    std::vector<Behavior> behaviors;
    float ownerSpeed;
    Vec2 ownerHeading;
    std::vector<Neighbor> others;  // the first one is the pursuit target
    bool cellSpaceOn;
    Vec2 expected;
};

void expectNear(const Vec2& actual, const Vec2& expected, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << name;
}

}  // namespace

// Forces of active behaviours are added up. Pursuit of (600, 550) from (500, 500) gives (100, 50),
// or nothing when the owner has no speed. Push gives a flat (-10, 0), so together with pursuit
// straight down the result is (-10, -100).
TEST(SteeringBehaviors, ForcesByActiveBehaviour) {
    const Vec2 right(1, 0);
    const Vec2 up(0, 1);
    // The owner stands at (500, 500) on a 1600 x 1000 map.
    const Case cases[] = {
        {"nothing switched on", {}, 50, right, {{{600, 550}, up}}, true, {0, 0}},
        {"pursuit", {Behavior::Pursuit}, 50, right, {{{600, 550}, up}}, true, {100, 50}},
        {"pursuit without speed", {Behavior::Pursuit}, 0, right, {{{600, 550}, up}}, true, {0, 0}},
        {"push", {Behavior::Push}, 50, right, {}, true, {-10, 0}},
        {"pursuit and push", {Behavior::Pursuit, Behavior::Push}, 50, right, {{{500, 400}, up}}, true, {-10, -100}},
        {"query only", {Behavior::NeighborQuery}, 50, right, {{{504, 500}, up}}, true, {0, 0}},
        {"separation, one close", {Behavior::Separation}, 50, right, {{{504, 500}, up}}, true, {-0.25f, 0}},
        {"separation, two", {Behavior::Separation}, 50, right, {{{504, 500}, up}, {{500, 490}, up}}, true,
         {-0.25f, 0.1f}},
        {"separation ignores the far", {Behavior::Separation}, 50, right, {{{651, 500}, up}}, true, {0, 0}},
        {"alignment counts the owner", {Behavior::Alignment}, 50, right, {{{520, 500}, up}}, true, {-0.5f, 0.5f}},
        {"alignment ignores the far", {Behavior::Alignment}, 50, right, {{{500, 700}, up}}, true, {0, 0}},
        {"no grid work when cell space is off", {Behavior::Separation, Behavior::Alignment}, 50, right,
         {{{504, 500}, up}}, false, {0, 0}},
    };
    // Separation adds a unit vector away from each neighbour, divided by the distance: 4 to the
    // right gives -0.25 in x, and 10 below gives 0.1 in y. Alignment is the mean heading less the
    // owner's own, with the owner counted in: (1, 0) and (0, 1) average to (0.5, 0.5), and
    // subtracting (1, 0) leaves (-0.5, 0.5).
    for (const Case& c : cases) {
        Grid grid(1600, 1000, 8, 5, 1000);
        Walker owner({500, 500}, c.ownerHeading, c.ownerSpeed);
        // The grid keeps plain pointers to the walkers, so each gets its own allocation and stays
        // put while the vector grows.
        std::vector<std::unique_ptr<Walker>> others;
        grid.AddEntity(&owner);
        for (const Neighbor& neighbor : c.others) {
            others.push_back(std::make_unique<Walker>(neighbor.position, neighbor.heading, 50));
            grid.AddEntity(others.back().get());
        }
        Steering steering(&owner, &grid);
        // With no neighbours there is no target either, which suits the push case as it needs
        // none.
        steering.setTarget(others.empty() ? nullptr : others.front().get());
        steering.setCellSpaceOn(c.cellSpaceOn);
        for (Behavior behavior : c.behaviors) {
            steering.switchOn(behavior);
        }
        const Vec2 force = steering.calculate(1.0f / 60);
        expectNear(force, c.expected, c.name);
        // The force is also kept in the object, and the stored copy must match the returned one.
        expectNear(steering.getSteeringForce(), c.expected, c.name);
    }
}

TEST(SteeringBehaviors, StartsWithNothingOnAndCellSpaceOn) {
    Walker owner({0, 0}, {0, 1}, 10);
    // No grid is needed here, because the test only flips switches and never calculates a force.
    Steering steering(&owner, nullptr);
    EXPECT_TRUE(steering.isCellSpaceOn());
    EXPECT_EQ(steering.getTarget(), nullptr);
    EXPECT_EQ(steering.getSteeringForce(), Vec2());
    for (Behavior behavior : {Behavior::Pursuit, Behavior::Push, Behavior::NeighborQuery, Behavior::Separation,
                              Behavior::Alignment}) {
        EXPECT_FALSE(steering.isOn(behavior));
        steering.switchOn(behavior);
        EXPECT_TRUE(steering.isOn(behavior));
        steering.switchOff(behavior);
        EXPECT_FALSE(steering.isOn(behavior));
    }
}

TEST(SteeringBehaviors, QueryFillsTheGridNeighboursWithinTheSteeringRadius) {
    Grid grid(1600, 1000, 8, 5, 1000);
    // The neighbours stand 140 and 160 away, on either side of the search radius.
    Walker owner({500, 500}, {1, 0}, 10), near({640, 500}, {1, 0}, 10), far({660, 500}, {1, 0}, 10);
    for (Walker* walker : {&owner, &near, &far}) {
        grid.AddEntity(walker);
    }
    Steering steering(&owner, &grid);
    steering.switchOn(Behavior::NeighborQuery);
    // Called for its side effect: the query alone adds no force but fills the grid's neighbour
    // list.
    steering.calculate(0);
    std::vector<Walker*> found;
    for (Walker* walker : grid.getNeighbors()) {
        found.push_back(walker);
    }
    // The owner turns up in its own neighbour list, so whoever reads the list has to expect it.
    EXPECT_EQ(found, (std::vector<Walker*>{&owner, &near}));
}

TEST(SteeringBehaviors, BodiesOnOneSpotPartInARepeatableRandomDirection) {
    // Everything is rebuilt on each call and the generator is seeded just before the calculation,
    // so the seed is the only thing that can change the result.
    auto separationOfTwinsWithSeed = [](long seed) {
        Grid grid(1600, 1000, 8, 5, 1000);
        Walker owner({800, 500}, {1, 0}, 10), twin({800, 500}, {1, 0}, 10);
        grid.AddEntity(&owner);
        grid.AddEntity(&twin);
        Steering steering(&owner, &grid);
        steering.switchOn(Behavior::Separation);
        srand48(seed);
        return steering.calculate(0);
    };
    const Vec2 force = separationOfTwinsWithSeed(7);
    // At distance zero, dividing by the distance would produce values that are not finite.
    EXPECT_TRUE(std::isfinite(force.x) && std::isfinite(force.y));
    EXPECT_GT(force.length(), 0.5f);  // a random offset below one point pushes with at least 1 / |offset|
    EXPECT_EQ(separationOfTwinsWithSeed(7), force);
    EXPECT_NE(separationOfTwinsWithSeed(8), force);
}
