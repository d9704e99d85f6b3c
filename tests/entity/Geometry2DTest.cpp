/*
 * Checks the free geometry functions, the 2D matrix and the random source against values worked
 * out by hand. Two angle conventions meet here: headingToDegree measures clockwise from up, while
 * degreeToVector and the rotations run counterclockwise from the right. The functions that rotate,
 * clamp or transform a point change it in place, so successive calls in a test build on each
 * other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "entity/C2DMatrix.h"
#include "entity/Geometry2D.h"
#include "entity/RandomNumbers.h"

namespace {
constexpr float pi = 3.14159265f;

// Float sines and cosines miss exact zeros and ones slightly, so rotated points are compared with
// a tolerance.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}
}  // namespace

TEST(Geometry2D, HeadingToDegreeIsClockwiseFromUp) {
    struct Case {
        Vec2 heading;
        float degrees;
    };
    // The result is 90 minus the mathematical angle, less 360 when that exceeds 90, so it lies
    // above -270 and up to 90. For (1, -1) the angle is -45, which gives 135 and then -225.
    const Case cases[] = {
        {{0, 1}, 0}, {{1, 0}, 90}, {{0, -1}, -180}, {{-1, 0}, -90}, {{1, -1}, -225}, {{1, 1}, 45}, {{-1, 1}, -45},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(headingToDegree(c.heading), c.degrees, 1e-3f) << c.heading.x << ", " << c.heading.y;
    }
    // All the way round, short and long headings, as the library's angle gives it.
    for (int step = 0; step < 3600; ++step) {
        for (float length : {1e-3f, 1.0f, 500.0f}) {
            // Each step is a tenth of a degree, so 3600 steps make one full turn.
            const float radians = float(step) * pi / 1800;
            const Vec2 heading(std::cos(radians) * length, std::sin(radians) * length);
            float expected = 90 - std::atan2(heading.y, heading.x) * 180 / pi;
            if (expected > 90) expected -= 360;
            EXPECT_NEAR(headingToDegree(heading), expected, 1e-3f) << step;
        }
    }
    // The zero vector yields 90, the same as a heading to the right, rather than 0.
    EXPECT_FLOAT_EQ(headingToDegree(Vec2()), 90);
}

TEST(Geometry2D, DegreeToVectorIsCounterclockwiseFromRight) {
    expectNear(degreeToVector(0), {1, 0});
    expectNear(degreeToVector(90), {0, 1});
    expectNear(degreeToVector(180), {-1, 0});
    expectNear(degreeToVector(-90), {0, -1});
}

TEST(Geometry2D, RotateAroundOriginIsCounterclockwise) {
    Vec2 point(1, 0);
    Vec2DRotateAroundOrigin(point, pi / 2);
    expectNear(point, {0, 1});
    // The point already stands at 90 degrees, so another 45 brings it to 135.
    Vec2DRotateAroundOrigin(point, pi / 4);
    expectNear(point, {-std::sqrt(0.5f), std::sqrt(0.5f)});
    Vec2 longer(3, 4);
    Vec2DRotateAroundOrigin(longer, -pi);
    expectNear(longer, {-3, -4});
}

TEST(Geometry2D, DistToLineSegment) {
    struct Case {
        Vec2 a, b, p;
        float distance;
    };
    // Beyond an end the nearest end counts: (-4, 3) is 5 from A, and (13, -4) is 3 across and 4
    // down from B, also 5. In the last case the foot is (5, 5), which gives the root of 25 + 25.
    const Case cases[] = {
        {{0, 0}, {10, 0}, {5, 3}, 3},     // foot inside the segment
        {{0, 0}, {10, 0}, {-4, 3}, 5},    // before A
        {{0, 0}, {10, 0}, {13, -4}, 5},   // beyond B
        {{0, 0}, {10, 0}, {7, 0}, 0},     // on it
        {{2, 2}, {2, 2}, {5, 6}, 5},      // a point for a segment
        {{0, 0}, {10, 10}, {0, 10}, std::sqrt(50.0f)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DistToLineSegment(c.a, c.b, c.p), c.distance, 1e-4f) << c.p.x << ", " << c.p.y;
    }
}

TEST(Geometry2D, CheckBoundaryKeepsTheBodyItsRadiusInside) {
    struct Case {
        Vec2 position;
        float radius, width, height;
        Vec2 expected;
    };
    // Limits are the radius and the map size less the radius, here 20 to 1580 across and 20 to 980
    // up. On the 30 x 30 map the upper limit of 10 lies below the lower one of 20, so the order of
    // the clamps decides: x ends at 20 but y at 10.
    const Case cases[] = {
        {{500, 300}, 20, 1600, 1000, {500, 300}},
        {{1595, 300}, 20, 1600, 1000, {1580, 300}},
        {{-50, 300}, 20, 1600, 1000, {20, 300}},
        {{500, 5}, 20, 1600, 1000, {500, 20}},
        {{500, 1200}, 20, 1600, 1000, {500, 980}},
        {{-50, -50}, 20, 1600, 1000, {20, 20}},
        {{30, 30}, 20, 30, 30, {20, 10}},  // narrower and lower than the body: left clamp, then top clamp win
    };
    for (const Case& c : cases) {
        Vec2 position = c.position;
        CheckBoundary(position, c.radius, c.width, c.height);
        EXPECT_EQ(position, c.expected) << c.position.x << ", " << c.position.y;
    }
}

TEST(Geometry2D, SquaredDistanceAndClamp) {
    // The differences are 3 and 4, so the result is 9 + 16 with no root taken.
    EXPECT_FLOAT_EQ(Vec2DDistanceSq({1, 2}, {4, 6}), 25);
    EXPECT_DOUBLE_EQ(clampToUnitRange(1.0000001), 1.0);
    EXPECT_DOUBLE_EQ(clampToUnitRange(-3), -1.0);
    EXPECT_DOUBLE_EQ(clampToUnitRange(0.5), 0.5);
}

TEST(C2DMatrix, RotationsComposeAndTransformRowVectors) {
    C2DMatrix matrix;
    // Rotations accumulate in the matrix: 30 and 60 degrees make a quarter turn, taking (2, 0) to
    // (0, 2).
    matrix.Rotate(pi / 6);
    matrix.Rotate(pi / 3);
    Vec2 point(2, 0);
    matrix.TransformVec2(point);
    expectNear(point, {0, 2});

    C2DMatrix translation;
    // Points are row vectors, so the offset sits in the third row and the matrix multiplied in
    // last acts last. (1, 0) turns to (0, 1) and then moves by (5, -1) to (5, 0); moving first
    // would end at (1, 6).
    translation._31 = 5;
    translation._32 = -1;
    C2DMatrix rotateThenMove;
    rotateThenMove.Rotate(pi / 2);
    rotateThenMove.MatrixMultiply(translation);
    Vec2 moved(1, 0);
    rotateThenMove.TransformVec2(moved);
    expectNear(moved, {5, 0});
}

TEST(RandomNumbers, DrawsFromTheSeededSource) {
    srand48(42);
    const double first = RandFloat();
    // Seeding again restarts the sequence, so an equal draw shows that RandFloat takes its numbers
    // from this generator.
    srand48(42);
    EXPECT_EQ(RandFloat(), first);
    for (int i = 0; i < 10000; ++i) {
        const double unit = RandFloat();
        EXPECT_GE(unit, 0.0);
        EXPECT_LT(unit, 1.0);
        const double clamped = RandomClamped();
        EXPECT_GT(clamped, -1.0);
        EXPECT_LT(clamped, 1.0);
    }
}
