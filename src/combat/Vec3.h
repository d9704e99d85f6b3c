#pragma once

#include "engine/Geometry.h"

// A sound's place relative to the hero. Only x and y carry meaning in a top-down battle; a plain
// map offset converts implicitly so callers can pass `position - heroPosition`.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vec3(const Vec2& offset) : x(offset.x), y(offset.y), z(0) {}
};
