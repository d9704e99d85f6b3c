#pragma once

#include "engine/Geometry.h"

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty. Node transforms use it between node,
// parent and world space (design units, y up).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise by the given degrees, as the scene graph rotates.
    static AffineTransform rotationClockwise(float degrees);

    Vec2 apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& rect) const;
    // First this, then `after`.
    AffineTransform then(const AffineTransform& after) const;
    AffineTransform inverted() const;
    bool operator==(const AffineTransform&) const = default;
};
