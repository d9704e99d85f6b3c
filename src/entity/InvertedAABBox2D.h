#pragma once

#include "engine/Geometry.h"

// Axis-aligned box; topLeft holds the smaller x and y, bottomRight the larger ones.
class InvertedAABBox2D {
public:
    constexpr InvertedAABBox2D(const Vec2& topLeft, const Vec2& bottomRight)
        : topLeft(topLeft), bottomRight(bottomRight), center((topLeft + bottomRight) / 2.0f) {}

    // Boxes that only touch count as overlapping.
    constexpr bool isOverlappedWith(const InvertedAABBox2D& other) const {
        return !(other.topLeft.y > bottomRight.y || other.bottomRight.y < topLeft.y ||
                 other.topLeft.x > bottomRight.x || other.bottomRight.x < topLeft.x);
    }

    constexpr const Vec2& getTopLeft() const { return topLeft; }
    constexpr const Vec2& getBottomRight() const { return bottomRight; }
    constexpr const Vec2& getCenter() const { return center; }

private:
    Vec2 topLeft;
    Vec2 bottomRight;
    Vec2 center;
};
