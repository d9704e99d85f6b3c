#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "entity/CellSpacePartition.h"

namespace {

struct Body {
    Vec2 position;
    Vec2 getPosition() const { return position; }
};

using Grid = CellSpacePartition<Body*>;

std::vector<Body*> found(const Grid& grid) {
    std::vector<Body*> bodies;
    for (Body* body : grid.getNeighbors()) {
        bodies.push_back(body);
    }
    return bodies;
}

// The world's layout on a 1600 x 1000 map: 8 x 5 cells of 200 x 200.
Grid makeGrid(int capacity = 1000) { return Grid(1600, 1000, 8, 5, capacity); }

}  // namespace

TEST(CellSpacePartition, PositionToIndex) {
    const Grid grid = makeGrid();
    struct Case {
        Vec2 position;
        int index;
    };
    const Case cases[] = {
        {{250, 450}, 17},      // column 1, row 2
        {{0, 0}, 0},
        {{199.9f, 0}, 0},
        {{200, 0}, 1},         // a border belongs to the next cell
        {{1599, 999}, 39},
        {{1600, 1000}, 39},    // the far corner: clamped to the last cell
        {{5000, 9000}, 39},
        {{-10, -10}, 0},       // negative coordinates clamp to cell 0
        {{-500, -700}, 0},
        {{1700, 100}, 7},      // past the right edge stays in its row
        {{-500, 450}, 16},     // left of the map stays in its row
        {{100, 1200}, 32},     // above the map stays in its column
        {{NAN, NAN}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.PositionToIndex(c.position), c.index) << c.position.x << ", " << c.position.y;
    }
}

TEST(CellSpacePartition, QueryFindsBodiesStrictlyInsideTheRadiusIncludingTheAsker) {
    Grid grid = makeGrid();
    Body asker{{300, 300}}, near{{420, 300}}, onRadius{{300, 450}}, acrossBorder{{300, 160}}, far{{900, 900}};
    for (Body* body : {&asker, &near, &onRadius, &acrossBorder, &far}) {
        grid.AddEntity(body);
    }
    grid.CalculateNeighbors(asker.position, 150);
    // Cell order (row 0 before row 1), then the order the members were added.
    EXPECT_EQ(found(grid), (std::vector<Body*>{&acrossBorder, &asker, &near}));
}

TEST(CellSpacePartition, ResultIsInCellOrderThenMemberOrder) {
    Grid grid = makeGrid();
    Body inCell9a{{390, 210}}, inCell9b{{395, 215}}, inCell8{{190, 210}}, inCell1{{390, 190}};
    for (Body* body : {&inCell9a, &inCell8, &inCell9b, &inCell1}) {
        grid.AddEntity(body);
    }
    grid.CalculateNeighbors({300, 200}, 150);
    EXPECT_EQ(found(grid), (std::vector<Body*>{&inCell1, &inCell8, &inCell9a, &inCell9b}));
}

// The starting capacity is room, not a limit: a crowd past it is found whole.
TEST(CellSpacePartition, QueryFindsACrowdLargerThanTheStartingCapacity) {
    Grid grid = makeGrid(3);
    std::vector<Body> crowd(5, Body{{500, 500}});
    for (Body& body : crowd) {
        grid.AddEntity(&body);
    }
    grid.CalculateNeighbors({500, 500}, 10);
    EXPECT_EQ(found(grid), (std::vector<Body*>{&crowd[0], &crowd[1], &crowd[2], &crowd[3], &crowd[4]}));
    grid.removeEntity(&crowd[4]);
    grid.CalculateNeighbors({500, 500}, 10);
    EXPECT_EQ(found(grid).size(), 4u);
}

TEST(CellSpacePartition, ANewQueryHidesTheOlderLongerResult) {
    Grid grid = makeGrid();
    Body a{{500, 500}}, b{{510, 500}}, c{{1500, 900}};
    for (Body* body : {&a, &b, &c}) {
        grid.AddEntity(body);
    }
    grid.CalculateNeighbors({505, 500}, 50);
    ASSERT_EQ(found(grid).size(), 2u);
    grid.CalculateNeighbors({1500, 900}, 50);
    EXPECT_EQ(found(grid), (std::vector<Body*>{&c}));
    grid.CalculateNeighbors({50, 50}, 10);
    EXPECT_TRUE(found(grid).empty());
}

TEST(CellSpacePartition, UpdateEntityMovesABodyThatCrossedABorder) {
    Grid grid = makeGrid();
    Body walker{{100, 100}}, drifter{{1500, 900}};
    grid.AddEntity(&walker);
    grid.AddEntity(&drifter);

    const Vec2 oldWalker = walker.position;
    walker.position = {1300, 700};
    grid.UpdateEntity(&walker, oldWalker);
    drifter.position = {100, 100};  // moved without telling the grid: still in its old cell

    grid.CalculateNeighbors({1300, 700}, 50);
    EXPECT_EQ(found(grid), (std::vector<Body*>{&walker}));
    grid.CalculateNeighbors({100, 100}, 50);
    EXPECT_TRUE(found(grid).empty());

    // A move inside one cell changes nothing.
    const Vec2 beforeSmallStep = walker.position;
    walker.position = {1310, 710};
    grid.UpdateEntity(&walker, beforeSmallStep);
    grid.CalculateNeighbors({1310, 710}, 50);
    EXPECT_EQ(found(grid), (std::vector<Body*>{&walker}));
}

TEST(CellSpacePartition, RemoveEntityTakesOutEveryOccurrence) {
    Grid grid = makeGrid();
    Body twice{{700, 300}}, other{{705, 300}};
    grid.AddEntity(&twice);
    grid.AddEntity(&other);
    grid.AddEntity(&twice);
    grid.CalculateNeighbors({700, 300}, 50);
    EXPECT_EQ(found(grid), (std::vector<Body*>{&twice, &other, &twice}));

    grid.removeEntity(&twice);
    grid.CalculateNeighbors({700, 300}, 50);
    EXPECT_EQ(found(grid), (std::vector<Body*>{&other}));
}

TEST(CellSpacePartition, BodiesOutsideTheMapAreStillFoundNearTheEdge) {
    Grid grid = makeGrid();
    Body pastRightEdge{{1650, 100}}, belowOrigin{{-20, -20}};
    grid.AddEntity(&pastRightEdge);
    grid.AddEntity(&belowOrigin);
    grid.CalculateNeighbors({1580, 100}, 150);
    EXPECT_EQ(found(grid), (std::vector<Body*>{&pastRightEdge}));
    grid.CalculateNeighbors({0, 0}, 50);
    EXPECT_EQ(found(grid), (std::vector<Body*>{&belowOrigin}));
}

// A box query hands over every member of the cells the box touches, bodies on the box's edges and on
// cell borders included, whatever the crowd; beyond the map it takes the edge cells.
TEST(CellSpacePartition, BoxQueryVisitsEveryMemberOfTheCellsTheBoxTouches) {
    Grid grid = makeGrid();
    Body onLowCorner{{400, 400}}, onBorder{{600, 500}}, onHighCorner{{620, 520}}, sameCellOutside{{790, 590}},
        nextCell{{810, 500}}, pastTheEdge{{1700, 1100}};
    std::vector<Body> crowd(3000, Body{{500, 450}});
    for (Body* body : {&onLowCorner, &onBorder, &onHighCorner, &sameCellOutside, &nextCell, &pastTheEdge}) {
        grid.AddEntity(body);
    }
    for (Body& body : crowd) {
        grid.AddEntity(&body);
    }
    const auto visited = [&](const Vec2& low, const Vec2& high) {
        std::vector<Body*> bodies;
        grid.forEachMemberNear(low, high, [&](Body* body) { bodies.push_back(body); });
        return bodies;
    };
    const std::vector<Body*> inBox = visited({400, 400}, {620, 520});
    EXPECT_EQ(inBox.size(), 3000u + 4);
    for (Body* body : {&onLowCorner, &onBorder, &onHighCorner, &sameCellOutside}) {
        EXPECT_EQ(std::count(inBox.begin(), inBox.end(), body), 1);
    }
    EXPECT_EQ(std::count(inBox.begin(), inBox.end(), &nextCell), 0);
    EXPECT_EQ(visited({1590, 990}, {2000, 2000}), (std::vector<Body*>{&pastTheEdge}));
    EXPECT_TRUE(visited({1000, 100}, {1100, 150}).empty());
}

TEST(InvertedAABBox2D, OverlapCountsTouchingBoxes) {
    const InvertedAABBox2D box({0, 0}, {10, 10});
    EXPECT_EQ(box.getCenter(), Vec2(5, 5));
    struct Case {
        InvertedAABBox2D other;
        bool overlaps;
    };
    const Case cases[] = {
        {{{5, 5}, {15, 15}}, true},
        {{{10, 0}, {20, 10}}, true},   // shares the right edge
        {{{2, 2}, {3, 3}}, true},      // inside
        {{{-5, -5}, {20, 20}}, true},  // around
        {{{10.5f, 0}, {20, 10}}, false},
        {{{0, -10}, {10, -0.5f}}, false},
        {{{0, 11}, {10, 20}}, false},
        {{{-9, 0}, {-1, 10}}, false},
    };
    for (const Case& c : cases) {
        const Vec2 corner = c.other.getTopLeft();
        EXPECT_EQ(box.isOverlappedWith(c.other), c.overlaps) << corner.x << ", " << corner.y;
        EXPECT_EQ(c.other.isOverlappedWith(box), c.overlaps);
    }
}
