#include "entity/Geometry2D.h"

#include <algorithm>
#include <cmath>

#include "entity/C2DMatrix.h"

namespace {
constexpr float twoPi = 6.2831855f;
constexpr float degreesPerRadian = 57.29578f;
constexpr float radiansPerDegree = 0.017453292f;
}  // namespace

float headingToDegree(const Vec2& heading) {
    float angle = std::atan2(heading.y, heading.x);
    if (angle < 0.0f) {
        angle += twoPi;
    }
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
    if (alongFromA <= 0.0f) {
        return p.distance(a);
    }
    const float alongFromB = (p - b).dot(a - b);
    if (alongFromB <= 0.0f) {
        return p.distance(b);
    }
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
