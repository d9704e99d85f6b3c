/*
 * Composes 2D transforms by multiplying on the right, so with row vectors the transform added last
 * acts last on a point.
 */
#include "entity/C2DMatrix.h"

#include <cmath>

void C2DMatrix::MatrixMultiply(const C2DMatrix& m) {
    // Built apart because later entries still read the old ones, and m may be this same matrix.
    C2DMatrix product;
    product._11 = _11 * m._11 + _12 * m._21 + _13 * m._31;
    product._12 = _11 * m._12 + _12 * m._22 + _13 * m._32;
    product._13 = _11 * m._13 + _12 * m._23 + _13 * m._33;
    product._21 = _21 * m._11 + _22 * m._21 + _23 * m._31;
    product._22 = _21 * m._12 + _22 * m._22 + _23 * m._32;
    product._23 = _21 * m._13 + _22 * m._23 + _23 * m._33;
    product._31 = _31 * m._11 + _32 * m._21 + _33 * m._31;
    product._32 = _31 * m._12 + _32 * m._22 + _33 * m._32;
    product._33 = _31 * m._13 + _32 * m._23 + _33 * m._33;
    *this = product;
}

void C2DMatrix::Rotate(float angle) {
    const float sine = std::sin(angle);
    const float cosine = std::cos(angle);
    C2DMatrix rotation;
    rotation._11 = cosine;
    rotation._12 = sine;
    rotation._21 = -sine;
    rotation._22 = cosine;
    MatrixMultiply(rotation);
}

void C2DMatrix::TransformVec2(Vec2& point) const {
    // Both results are computed before point is written, since y needs the old x.
    const float x = point.x * _11 + point.y * _21 + _31;
    const float y = point.x * _12 + point.y * _22 + _32;
    point = {x, y};
}
