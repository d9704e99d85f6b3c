#include "engine/QuadRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr float kOne = 65536;  // 1.0 in 16.16 fixed point

// A quantity that grows linearly along a pixel row: value at the row's x = 0 plus a step per pixel.
struct RowLinear {
    float atZero;
    float perPixel;
    float pixelsPerUnit;  // 1 / perPixel, found once per shape: no division per row
};

constexpr float kFlat = 1e-7f;

// The smallest whole number not below x; the library's ceil is a call per row on plain x86-64.
int ceiling(float x) {
    x = std::clamp(x, -1e9f, 1e9f);
    const int whole = int(x);
    return whole + (float(whole) < x ? 1 : 0);
}

// The pixel columns [first, last] whose centres keep the quantity in [0, 1); false if none.
bool columnsInside(const RowLinear& f, int& first, int& last) {
    if (std::fabs(f.perPixel) < kFlat) {
        return f.atZero >= 0 && f.atZero < 1;  // the whole row or nothing
    }
    float low = -f.atZero * f.pixelsPerUnit, high = (1 - f.atZero) * f.pixelsPerUnit;
    if (low > high) std::swap(low, high);
    // The value at column i is the value at its centre already.
    first = std::max(first, ceiling(low));
    last = std::min(last, ceiling(high) - 1);
    return first <= last;
}

// Target words are ARGB8888; the blends work on whole words, two channels at a time in 16-bit
// lanes (red and blue, then alpha and green).
constexpr uint32_t kLanes = 0x00ff00ffu;
constexpr uint32_t kAlpha = 0xff000000u;

// x * a / 255 rounded, for both lanes of x (each at most 255) at once.
inline uint32_t scaleLanes(uint32_t x, uint32_t a) {
    uint32_t t = x * a + 0x00800080u;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

// One lane pair moved from destination towards source by a / 256 (a up to 256). The difference
// may be negative and borrow from the lane above; the borrow lands in bits the mask drops.
inline uint32_t mixLanes(uint32_t destination, uint32_t source, uint32_t a) {
    return (destination + (((source - destination) * a) >> 8)) & kLanes;
}

// source over destination with weight a (0..256), per channel. The source's alpha byte is taken
// as full, so the target's alpha moves towards 255 the same way.
inline uint32_t blendOver(uint32_t destination, uint32_t source, uint32_t a) {
    source |= kAlpha;
    return mixLanes(destination & kLanes, source & kLanes, a) |
           mixLanes((destination >> 8) & kLanes, (source >> 8) & kLanes, a) << 8;
}

// destination + source * a, each channel held at 255; the target's alpha is kept.
inline uint32_t blendAdd(uint32_t destination, uint32_t source, uint32_t a) {
    uint32_t low = (destination & kLanes) + scaleLanes(source & kLanes, a);
    uint32_t high = ((destination >> 8) & kLanes) + scaleLanes((source >> 8) & kLanes, a);
    // A lane over 255 has its bit 8 set: fill that lane with ones.
    low |= ((low >> 8) & 0x00010001u) * 255;
    high |= ((high >> 8) & 0x00010001u) * 255;
    return (((low & kLanes) | (high & kLanes) << 8) & ~kAlpha) | (destination & kAlpha);
}

// x * (by + 1) / 256: exact at 0 and 255, within one step between.
inline uint32_t scaled(uint32_t x, uint32_t by) { return (x * (by + 1)) >> 8; }

// Alpha as the weight mixLanes takes: 255 becomes 256, so a full texel lands exactly and a clear
// one leaves the pixel as it was. No branch per pixel: sprite edges would mispredict it.
inline uint32_t weight(uint32_t alpha) { return alpha + (alpha >> 7); }

#if defined(__SSE2__)
// Four pixels over at once, as blendOver does one: texels as they lie in the texture (bytes R, G,
// B, A), target words as they lie in memory (B, G, R, A on x86), tint as (t + 1) per channel in the
// target's order. Each channel in a 16-bit lane: source * w + destination * (256 - w), over 256.
__m128i overFour(__m128i destination, __m128i texels, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i fullAlpha = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i all = _mm_set1_epi16(256);
    const auto half = [&](__m128i source, __m128i target) {
        // Red and blue trade places.
        source = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        source = _mm_srli_epi16(_mm_mullo_epi16(source, tint), 8);
        __m128i w = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        w = _mm_add_epi16(w, _mm_srli_epi16(w, 7));
        source = _mm_or_si128(source, fullAlpha);
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(source, w), _mm_mullo_epi16(target, _mm_sub_epi16(all, w))), 8);
    };
    const __m128i low = half(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi8(destination, zero));
    const __m128i high = half(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi8(destination, zero));
    return _mm_packus_epi16(low, high);
}

// Four texels with full alpha.
bool opaqueFour(__m128i texels) {
    const __m128i alpha = _mm_set1_epi32(int(kAlpha));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(texels, alpha), alpha)) == 0xffff;
}

// Texels as the target's words: red and blue trade places.
__m128i swapRedBlue(__m128i texels) {
    const __m128i low = _mm_set1_epi32(0xff), keep = _mm_set1_epi32(int(0xff00ff00u));
    return _mm_or_si128(_mm_and_si128(texels, keep),
                        _mm_or_si128(_mm_slli_epi32(_mm_and_si128(texels, low), 16),
                                     _mm_and_si128(_mm_srli_epi32(texels, 16), low)));
}

// A texel's four bytes as one word, as they lie.
int texelWord(const uint8_t* texel) {
    int word;
    std::memcpy(&word, texel, 4);
    return word;
}
#endif

// What one covered pixel becomes, for each way of drawing, from the texture's ARGB word. Those
// that blend over can also take four pixels at once (overFour, with their tint).
struct PlainOver {
    static constexpr bool kOverFour = true;
    static constexpr bool kCopiesFull = true;  // untinted: a full texel is the pixel
    void operator()(uint32_t& pixel, uint32_t texel) const { pixel = blendOver(pixel, texel, weight(texel >> 24)); }
    Color4B tint() const { return {255, 255, 255, 255}; }
};

struct TintedOver {
    static constexpr bool kOverFour = true;
    static constexpr bool kCopiesFull = false;
    void operator()(uint32_t& pixel, uint32_t texel) const {
        pixel = blendOver(pixel, tinted(texel), weight(scaled(texel >> 24, tintAlpha)));
    }
    uint32_t tinted(uint32_t texel) const {
        return (scaled(texel & 0x00ff0000u, red) & 0x00ff0000u) | (scaled(texel & 0xff00u, green) & 0xff00u) |
               scaled(texel & 0xffu, blue);
    }
    Color4B tint() const { return {uint8_t(red), uint8_t(green), uint8_t(blue), uint8_t(tintAlpha)}; }
    uint32_t red, green, blue, tintAlpha;
};

struct TintedAdd {
    static constexpr bool kOverFour = false;
    static constexpr bool kCopiesFull = false;
    void operator()(uint32_t& pixel, uint32_t texel) const {
        const uint32_t a = scaled(texel >> 24, tint.tintAlpha);
        if (a != 0) pixel = blendAdd(pixel, tint.tinted(texel), a);
    }
    TintedOver tint;
};

// Rounds half away from zero, as lround does, without the library call per row. Held well inside
// the range of int32_t: a sliver of a quad can make the values huge, and the rows that stray are
// held inside the texture anyway.
int32_t rounded(float x) {
    x = std::clamp(x, -1e9f, 1e9f);
    return int32_t(x >= 0 ? x + 0.5f : x - 0.5f);
}

// The target's word for a texel: its bytes run R, G, B, A, the word is A, R, G, B from the top.
uint32_t argbOf(const uint8_t* texel) {
    uint32_t word;
    std::memcpy(&word, texel, 4);
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    return (word & 0xff00ff00u) | (word & 0xffu) << 16 | ((word >> 16) & 0xffu);
#else
    return word >> 8 | word << 24;
#endif
}

// The shape's rows of covered pixels, each walked with one shading.
struct Walk {
    SDL_Surface* target;
    const uint8_t* texels;
    int texturePitch;
    int rowFirst, rowLast, columnFirst, columnLast;
    Vec2 origin;
    float sPerX, sPerY, tPerX, tPerY;
    float pixelsPerS, pixelsPerT, pixelsPerSum;  // along a row
    bool triangle;  // only the half with s + t < 1
    // The texture point (texture pixels) at the origin, and its change with s and with t.
    float u0, v0, uPerS, uPerT, vPerS, vPerT;
    int32_t uStep, vStep;  // texture coordinates per pixel across a row, 16.16 fixed point
    int texelLeft, texelRight, texelTop, texelBottom;

    // upright: the texture row stays the same along a pixel row (no turn, no shear).
    template <bool upright, class Shade>
    void run(const Shade& shade) const {
        for (int row = rowFirst; row <= rowLast; ++row) {
            const float dy = float(row) + 0.5f - origin.y;
            // At column x the centre is x + 0.5: fold the half and the origin into the value at x = 0.
            const RowLinear s{(0.5f - origin.x) * sPerX + dy * sPerY, sPerX, pixelsPerS};
            const RowLinear t{(0.5f - origin.x) * tPerX + dy * tPerY, tPerX, pixelsPerT};
            int first = columnFirst, last = columnLast;
            if (!columnsInside(s, first, last) || !columnsInside(t, first, last)) continue;
            if (triangle && !columnsInside({s.atZero + t.atZero, sPerX + tPerX, pixelsPerSum}, first, last)) continue;
            auto* rowPixels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + row * target->pitch);
            uint32_t* pixel = rowPixels + first;
            const float sFirst = s.atZero + s.perPixel * float(first), tFirst = t.atZero + t.perPixel * float(first);
            const int32_t u = rounded((u0 + sFirst * uPerS + tFirst * uPerT) * kOne);
            const int32_t v = rounded((v0 + sFirst * vPerS + tFirst * vPerT) * kOne);
            const int count = last - first + 1;
#if defined(__SSE2__)
            // The next row's pixels are a pitch away, where no prefetcher looks: ask for them now,
            // so that blending there does not wait on memory.
            for (int ahead = 0; ahead < count + 16 && row < rowLast; ahead += 16) {
                _mm_prefetch(reinterpret_cast<const char*>(pixel) + target->pitch + ahead * 4, _MM_HINT_T0);
            }
#endif
            // Rounding may put the ends of a row a texel beyond the rectangle; only such rows pay
            // for holding every texel inside.
            const int64_t uEnd = u + int64_t(uStep) * (count - 1), vEnd = v + int64_t(vStep) * (count - 1);
            const bool inside = within(u, texelLeft, texelRight) && within(uEnd, texelLeft, texelRight) &&
                                within(v, texelTop, texelBottom) && within(vEnd, texelTop, texelBottom);
            if (inside) {
                span<upright, false>(pixel, count, u, v, shade);
            } else {
                span<upright, true>(pixel, count, u, v, shade);
            }
        }
    }

    // A sprite's texels are rows a pitch apart in a sheet, where no prefetcher looks, and a turned
    // one reads them across the rows: ask for the first of them at once, so that the walk does
    // not wait on memory for each.
    void prefetchTexels() const {
#if defined(__SSE2__)
        constexpr int kMostLines = 256;  // 16 KiB, well inside the first-level cache
        const int linesPerRow = (texelRight - texelLeft) / 16 + 1;
        const int rows = std::min(texelBottom - texelTop + 1, kMostLines / linesPerRow);
        for (int row = 0; row < rows; ++row) {
            const uint8_t* rowStart = texels + (texelTop + row) * texturePitch + texelLeft * 4;
            for (int line = 0; line <= linesPerRow; ++line) {
                _mm_prefetch(reinterpret_cast<const char*>(rowStart + line * 64), _MM_HINT_T0);
            }
        }
#endif
    }

    template <bool upright>
    void shade(bool additive, bool plain, const TintedOver& tinted) const {
        if (additive) {
            run<upright>(TintedAdd{tinted});
        } else if (plain) {
            run<upright>(PlainOver{});
        } else {
            run<upright>(tinted);
        }
    }

    static bool within(int64_t fixed, int low, int high) { return (fixed >> 16) >= low && (fixed >> 16) <= high; }

    template <bool upright, bool held>
    const uint8_t* texelAt(const uint8_t* rowTexels, int32_t u, int32_t v) const {
        int texelX = u >> 16;
        if (held) texelX = std::clamp(texelX, texelLeft, texelRight);
        if (upright) return rowTexels + texelX * 4;
        int texelY = v >> 16;
        if (held) texelY = std::clamp(texelY, texelTop, texelBottom);
        return texels + texelY * texturePitch + texelX * 4;
    }

    template <bool upright, bool held, class Shade>
    void span(uint32_t* pixel, int count, int32_t u, int32_t v, const Shade& shade) const {
        const uint8_t* rowTexels = texels + std::clamp(v >> 16, texelTop, texelBottom) * texturePitch;
#if defined(__SSE2__)
        if constexpr (!held && Shade::kOverFour) {
            const Color4B t = shade.tint();
            // In the target's order, B, G, R, A, per pixel.
            const __m128i tint = _mm_set_epi16(short(t.a + 1), short(t.r + 1), short(t.g + 1), short(t.b + 1),
                                               short(t.a + 1), short(t.r + 1), short(t.g + 1), short(t.b + 1));
            // Upright at the picture's own size, four texels lie side by side: one load.
            const bool sideBySide = upright && uStep == int32_t(kOne);
            for (; count >= 4; count -= 4, pixel += 4) {
                __m128i texels4;
                if (sideBySide) {
                    texels4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texelAt<true, false>(rowTexels, u, v)));
                    u += 4 * uStep;
                } else {
                    // Into a register straight: four stores and one wide load would wait on each other.
                    const int32_t u1 = u + uStep, u2 = u1 + uStep, u3 = u2 + uStep;
                    const int32_t v1 = v + vStep, v2 = v1 + vStep, v3 = v2 + vStep;
                    texels4 = _mm_set_epi32(texelWord(texelAt<upright, false>(rowTexels, u3, v3)),
                                            texelWord(texelAt<upright, false>(rowTexels, u2, v2)),
                                            texelWord(texelAt<upright, false>(rowTexels, u1, v1)),
                                            texelWord(texelAt<upright, false>(rowTexels, u, v)));
                    u = u3 + uStep, v = v3 + vStep;
                }
                const int alphas = _mm_movemask_epi8(_mm_cmpeq_epi8(texels4, _mm_setzero_si128())) & 0x8888;
                // Four clear texels (a sprite's margins) leave the pixels as they are.
                if (alphas == 0x8888) continue;
                auto* target = reinterpret_cast<__m128i*>(pixel);
                if (Shade::kCopiesFull && opaqueFour(texels4)) {
                    _mm_storeu_si128(target, swapRedBlue(texels4));
                } else {
                    _mm_storeu_si128(target, overFour(_mm_loadu_si128(target), texels4, tint));
                }
            }
        }
#endif
        for (; count > 0; --count, ++pixel, u += uStep, v += vStep) {
            shade(*pixel, argbOf(texelAt<upright, held>(rowTexels, u, v)));
        }
    }
};

// The parallelogram (or its triangle half) from origin along across and up, in target pixels, and
// the texture points at origin, origin + across and origin + up.
void fill(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texture, Vec2 origin, Vec2 across, Vec2 up,
          const Vec2 texelCorners[3], bool triangle, Color4B tint, bool additive) {
    if (tint.a == 0 || target->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        texture->format->format != SDL_PIXELFORMAT_RGBA32) {
        return;
    }
    const float determinant = across.x * up.y - across.y * up.x;
    if (std::fabs(determinant) < 1e-4f) return;  // a line: nothing covered

    // Where a pixel centre p lies: s across, t up, both in [0, 1) inside.
    // s = (up.y (p.x - o.x) - up.x (p.y - o.y)) / det, t = (across.x (p.y - o.y) - across.y (p.x - o.x)) / det.
    Walk walk;
    walk.sPerX = up.y / determinant, walk.sPerY = -up.x / determinant;
    walk.tPerX = -across.y / determinant, walk.tPerY = across.x / determinant;
    walk.origin = origin;
    const auto pixelsPer = [](float perPixel) { return std::fabs(perPixel) < kFlat ? 0 : 1 / perPixel; };
    walk.pixelsPerS = pixelsPer(walk.sPerX);
    walk.pixelsPerT = pixelsPer(walk.tPerX);
    walk.pixelsPerSum = pixelsPer(walk.sPerX + walk.tPerX);
    walk.triangle = triangle;

    const Vec2 corners[4] = {origin, origin + across, origin + up, origin + across + up};
    const int cornerCount = triangle ? 3 : 4;
    float minY = corners[0].y, maxY = corners[0].y;
    for (int i = 1; i < cornerCount; ++i) minY = std::min(minY, corners[i].y), maxY = std::max(maxY, corners[i].y);
    walk.columnLast = std::min(clip.x + clip.w, target->w) - 1;
    walk.rowFirst = std::max({int(std::floor(minY)), clip.y, 0});
    walk.rowLast = std::min({int(std::ceil(maxY)), clip.y + clip.h - 1, target->h - 1});
    walk.columnFirst = std::max(clip.x, 0);
    if (walk.rowFirst > walk.rowLast || walk.columnFirst > walk.columnLast) return;

    walk.u0 = texelCorners[0].x, walk.v0 = texelCorners[0].y;
    walk.uPerS = texelCorners[1].x - walk.u0, walk.vPerS = texelCorners[1].y - walk.v0;
    walk.uPerT = texelCorners[2].x - walk.u0, walk.vPerT = texelCorners[2].y - walk.v0;
    const float uPerX = walk.sPerX * walk.uPerS + walk.tPerX * walk.uPerT;
    const float vPerX = walk.sPerX * walk.vPerS + walk.tPerX * walk.vPerT;
    // More texels to a pixel than any texture is wide: a sliver seen edge on, nothing to draw, and
    // its steps would not fit the fixed point.
    constexpr float kMostTexelsPerPixel = 8192;
    if (std::fabs(uPerX) > kMostTexelsPerPixel || std::fabs(vPerX) > kMostTexelsPerPixel) return;
    walk.uStep = rounded(uPerX * kOne);
    walk.vStep = rounded(vPerX * kOne);
    // The texels a covered pixel may read: the texture rectangle spanned by the corners' points.
    Vec2 texelMin = texelCorners[0], texelMax = texelCorners[0];
    const Vec2 farCorner = texelCorners[1] + texelCorners[2] - texelCorners[0];
    for (const Vec2& point : {texelCorners[1], texelCorners[2], triangle ? texelCorners[0] : farCorner}) {
        texelMin = Vec2(std::min(texelMin.x, point.x), std::min(texelMin.y, point.y));
        texelMax = Vec2(std::max(texelMax.x, point.x), std::max(texelMax.y, point.y));
    }
    walk.texelLeft = std::clamp(int(std::lround(texelMin.x)), 0, texture->w - 1);
    walk.texelRight = std::clamp(int(std::lround(texelMax.x)) - 1, walk.texelLeft, texture->w - 1);
    walk.texelTop = std::clamp(int(std::lround(texelMin.y)), 0, texture->h - 1);
    walk.texelBottom = std::clamp(int(std::lround(texelMax.y)) - 1, walk.texelTop, texture->h - 1);
    walk.target = target;
    walk.texturePitch = texture->pitch;

    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    if (SDL_MUSTLOCK(texture)) SDL_LockSurface(texture);
    walk.texels = static_cast<const uint8_t*>(texture->pixels);
    walk.prefetchTexels();
    const TintedOver tinted{tint.r, tint.g, tint.b, tint.a};
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (vPerX == 0) {
        walk.shade<true>(additive, plain, tinted);
    } else {
        walk.shade<false>(additive, plain, tinted);
    }
    if (SDL_MUSTLOCK(texture)) SDL_UnlockSurface(texture);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace

void QuadRasterizer::draw(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texture, const Quad& quad,
                          Color4B tint, bool additive) {
    const Vec2 texels[3] = {{quad.uLeft, quad.vBottom}, {quad.uRight, quad.vBottom}, {quad.uLeft, quad.vTop}};
    fill(target, clip, texture, quad.bottomLeft, quad.bottomRight - quad.bottomLeft, quad.topLeft - quad.bottomLeft,
         texels, false, tint, additive);
}

void QuadRasterizer::drawTriangle(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texture,
                                  const Vec2 corners[3], const Vec2 texels[3], Color4B tint, bool additive) {
    fill(target, clip, texture, corners[0], corners[1] - corners[0], corners[2] - corners[0], texels, true, tint,
         additive);
}
