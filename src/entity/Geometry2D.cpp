/*
 * Gathers plane geometry helpers for headings, rotation, distance to a segment and keeping a
 * circle inside a rectangle. Two angle conventions meet here: headingToDegree measures clockwise
 * from the +y axis, while degreeToVector measures counterclockwise from the +x axis, so they do
 * not undo each other.
 */
#include "entity/Geometry2D.h"

#include <algorithm>
#include <cmath>

#include "entity/C2DMatrix.h"

namespace {
constexpr float twoPi = 6.2831855f;
constexpr float degreesPerRadian = 57.29578f;
constexpr float radiansPerDegree = 0.017453292f;

// atan2 within 2e-6 radians: a crowd turns every body every frame, and the library's version was
// a twelfth of a closed-in crowd's frame. Only drawing reads the angle.
float quickAtan2(float y, float x) {
    constexpr float kHalfPi = 1.5707964f, kPi = 3.1415927f;
    const float ax = std::fabs(x), ay = std::fabs(y);
    const float longer = std::max(ax, ay);
    // A zero vector would otherwise divide 0 by 0 below.
    if (longer == 0.0f) return 0.0f;
    // Dividing the shorter side by the longer keeps the polynomial's input within 0 to 1; the
    // steps after it restore the octant. For y = 2, x = -1 the ratio 0.5 gives about 0.464, then
    // 1.107, then 2.034.
    const float ratio = std::min(ax, ay) / longer, square = ratio * ratio;
    float angle = ((((-0.01172120f * square + 0.05265332f) * square - 0.11643287f) * square + 0.19354346f) * square -
                   0.33262347f) * square + 0.99997726f;
    angle *= ratio;
    if (ay > ax) angle = kHalfPi - angle;
    if (x < 0.0f) angle = kPi - angle;
    return y < 0.0f ? -angle : angle;
}
}  // namespace

float headingToDegree(const Vec2& heading) {
    float angle = quickAtan2(heading.y, heading.x);
    if (angle < 0.0f) {
        angle += twoPi;
    }
    // Heading (0, 1) gives about 0, (1, 0) gives 90 and (-1, 0) about -90.
    return 90.0f - angle * degreesPerRadian;
}

Vec2 degreeToVector(float degrees) {
    return {std::cos(degrees * radiansPerDegree), std::sin(degrees * radiansPerDegree)};
}

void Vec2DRotateAroundOrigin(Vec2& point, float angle) {
    C2DMatrix rotation;
    rotation.Rotate(angle);
    rotation.TransformVec2(point);
}

float DistToLineSegment(const Vec2& a, const Vec2& b, const Vec2& p) {
    const float alongFromA = (p - a).dot(b - a);
    // Coinciding ends give 0 and return here, so the division below never meets a zero sum.
    if (alongFromA <= 0.0f) {
        return p.distance(a);
    }
    const float alongFromB = (p - b).dot(a - b);
    if (alongFromB <= 0.0f) {
        return p.distance(b);
    }
    // The two projections add up to the squared segment length. For a = (0, 0), b = (4, 0), p =
    // (1, 3) they are 4 and 12, so the foot lies a quarter along, at (1, 0).
    const Vec2 foot = a + (b - a) * (alongFromA / (alongFromA + alongFromB));
    return p.distance(foot);
}

double clampToUnitRange(double value) { return std::clamp(value, -1.0, 1.0); }

void CheckBoundary(Vec2& position, float radius, float width, float height) {
    if (position.x > width - radius) {
        position.x = width - radius;
    }
    if (position.x < radius) {
        position.x = radius;
    }
    if (position.y < radius) {
        position.y = radius;
    }
    if (position.y > height - radius) {
        position.y = height - radius;
    }
}
