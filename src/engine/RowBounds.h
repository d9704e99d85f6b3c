#pragma once

// Which columns of a pixel row a shape covers: each quantity across the shape (s, t, a diagonal)
// keeps its pixel centres in [0, 1) over a run of columns, found from its value at column 0 and
// the columns it takes to grow by 1. One row at a time, or (SSE2) four. Only the rasterizer
// includes this.
#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace row_bounds {

constexpr float kFlat = 1e-7f;

// The smallest whole number not below x; the library's ceil is a call per row on plain x86-64.
inline int ceiling(float x) {
    x = std::clamp(x, -1e9f, 1e9f);
    const int whole = int(x);
    return whole + (float(whole) < x ? 1 : 0);
}

// The pixel columns [first, last] whose centres keep a quantity in [0, 1): at is its value at
// column 0, columnsPerUnit the columns it takes to grow by 1 (0: the same all along the row), found
// once per shape. Inline: a call per row and edge cost more than the sums.
inline bool columnsInside(float at, float columnsPerUnit, int& first, int& last) {
    if (columnsPerUnit == 0) return at >= 0 && at < 1;  // the whole row or nothing
    float low = -at * columnsPerUnit, high = (1 - at) * columnsPerUnit;
    if (low > high) std::swap(low, high);
    // The value at column i is the value at its centre already.
    first = std::max(first, ceiling(low));
    last = std::min(last, ceiling(high) - 1);
    return first <= last;
}

// Columns a quantity takes to grow by 1, from its change per column; 0 when it keeps its value.
inline float columnsPer(float perColumn) { return std::fabs(perColumn) < kFlat ? 0 : 1 / perColumn; }

#if defined(__SSE2__)
// ceiling() and pixel_shades::rounded() four at once; the clamps' operand order keeps a NaN as theirs do.
inline __m128 heldFour(__m128 x) { return _mm_min_ps(_mm_set1_ps(1e9f), _mm_max_ps(_mm_set1_ps(-1e9f), x)); }
inline __m128i ceilingFour(__m128 x) {
    x = heldFour(x);
    const __m128i whole = _mm_cvttps_epi32(x);
    return _mm_sub_epi32(whole, _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(whole), x)));
}
inline __m128i roundedFour(__m128 x) {
    x = heldFour(x);
    const __m128 up = _mm_cmpge_ps(x, _mm_setzero_ps());
    const __m128 half = _mm_or_ps(_mm_and_ps(up, _mm_set1_ps(0.5f)), _mm_andnot_ps(up, _mm_set1_ps(-0.5f)));
    return _mm_cvttps_epi32(_mm_add_ps(x, half));
}
inline __m128i largerFour(__m128i a, __m128i b) {
    const __m128i aLarger = _mm_cmpgt_epi32(a, b);
    return _mm_or_si128(_mm_and_si128(aLarger, a), _mm_andnot_si128(aLarger, b));
}
inline __m128i smallerFour(__m128i a, __m128i b) {
    const __m128i aSmaller = _mm_cmplt_epi32(a, b);
    return _mm_or_si128(_mm_and_si128(aSmaller, a), _mm_andnot_si128(aSmaller, b));
}

// columnsInside for four rows at once, for several quantities: the columns their pixel centres
// keep run from the ceiling of the largest low end to below that of the smallest high end
// (ceiling keeps the order, so one ceiling each gives what one per quantity would). kept
// clears a row's lane when a quantity the same all along the row leaves it out.
struct ColumnsInsideFour {
    __m128 low = _mm_set1_ps(-1e9f), high = _mm_set1_ps(1e9f);
    __m128i kept = _mm_set1_epi32(-1);

    void narrow(__m128 at, float columnsPerUnit) {
        if (columnsPerUnit == 0) {
            const __m128 inside = _mm_and_ps(_mm_cmpge_ps(at, _mm_setzero_ps()), _mm_cmplt_ps(at, _mm_set1_ps(1)));
            kept = _mm_and_si128(kept, _mm_castps_si128(inside));
            return;
        }
        const __m128 perUnit = _mm_set1_ps(columnsPerUnit);
        __m128 lowEnd = _mm_mul_ps(_mm_xor_ps(at, _mm_set1_ps(-0.0f)), perUnit);
        __m128 highEnd = _mm_mul_ps(_mm_sub_ps(_mm_set1_ps(1), at), perUnit);
        // high - low is the columns per unit: their order is its sign's.
        if (columnsPerUnit < 0) std::swap(lowEnd, highEnd);
        low = _mm_max_ps(low, lowEnd), high = _mm_min_ps(high, highEnd);
    }
    // Narrows [first, last] to the columns kept.
    void apply(__m128i& first, __m128i& last) const {
        first = largerFour(first, ceilingFour(low));
        last = smallerFour(last, _mm_sub_epi32(ceilingFour(high), _mm_set1_epi32(1)));
    }
};
#endif

}  // namespace row_bounds
