#pragma once

#include "engine/Geometry.h"

// 3x3 matrix for 2D affine transforms, row-major, acting on row vectors:
// x' = x*_11 + y*_21 + _31, y' = x*_12 + y*_22 + _32. Starts as the identity.
class C2DMatrix {
public:
    float _11 = 1, _12 = 0, _13 = 0;
    float _21 = 0, _22 = 1, _23 = 0;
    float _31 = 0, _32 = 0, _33 = 1;

    // this := this x m.
    void MatrixMultiply(const C2DMatrix& m);

    // this := this x R, which turns points counterclockwise by angle radians.
    void Rotate(float angle);

    void TransformVec2(Vec2& point) const;
};
