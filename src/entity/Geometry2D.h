#pragma once

#include "engine/Geometry.h"

// Small 2D helpers shared by the battle code. Angles are radians unless the name says degrees.

// |a - b|^2: range tests compare squares and skip the root.
inline float Vec2DDistanceSq(const Vec2& a, const Vec2& b) { return (a - b).lengthSquared(); }

// Node rotation in degrees (clockwise from straight up) for a direction: up 0, right 90,
// down -180, left -90; results lie in (-270, 90].
float headingToDegree(const Vec2& heading);

// Unit vector for an angle in degrees, mathematical convention: 0 points right, counterclockwise positive.
Vec2 degreeToVector(float degrees);

// Turns the point counterclockwise by angle radians about the origin.
void Vec2DRotateAroundOrigin(Vec2& point, float angle);

// Distance from p to the segment ab (a degenerate segment is its end point).
float DistToLineSegment(const Vec2& a, const Vec2& b, const Vec2& p);

// Clamps a cosine computed from a dot product to [-1, 1] before it reaches acos.
double clampToUnitRange(double value);

// Keeps a body of the given radius inside a width x height map. Checked right, left, bottom, top in this
// order, so on a map narrower than 2 * radius the left clamp wins and on a lower one the top clamp wins.
void CheckBoundary(Vec2& position, float radius, float width, float height);
