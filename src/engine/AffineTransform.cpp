/*
 * Builds, combines and inverts 2D affine maps, and finds the box a mapped rectangle fills. Each
 * function returns a new value and leaves its operands alone, so there is no shared state.
 */
#include "engine/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    double radians = degrees * std::numbers::pi / 180.0;
    float cosine = float(std::cos(radians)), sine = float(std::sin(radians));
    // With y up, 90 degrees gives a = 0, b = -1, c = 1, d = 0, so (1, 0) lands on (0, -1).
    return {cosine, -sine, sine, cosine, 0, 0};
}

Rect AffineTransform::apply(const Rect& rect) const {
    Vec2 corners[4] = {apply(Vec2(rect.minX(), rect.minY())), apply(Vec2(rect.maxX(), rect.minY())),
                       apply(Vec2(rect.minX(), rect.maxY())), apply(Vec2(rect.maxX(), rect.maxY()))};
    // Starting from a mapped corner, not from 0, keeps the origin out of a box that lies away from
    // it.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::then(const AffineTransform& after) const {
    // Order matters: scaling by 2, then moving by 10 gives tx = 10; moving first gives tx = 20.
    return {after.a * a + after.c * b,          after.b * a + after.d * b,
            after.a * c + after.c * d,          after.b * c + after.d * d,
            after.a * tx + after.c * ty + after.tx, after.b * tx + after.d * ty + after.ty};
}

AffineTransform AffineTransform::inverted() const {
    float determinant = a * d - b * c;
    if (determinant == 0) return identity();  // a node scaled to zero maps nothing back; stay defined
    float inverse = 1.0f / determinant;
    return {d * inverse, -b * inverse, -c * inverse, a * inverse,
            (c * ty - d * tx) * inverse, (b * tx - a * ty) * inverse};
}
