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
    float pixelsPerUnit;  // 1 / perPixel, found once per quad: no division per row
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

// One lane pair moved from destination towards source by a / 256 (a up to 256). The difference may be negative
// and borrow from the lane above; the borrow lands in bits the mask drops.
inline uint32_t mixLanes(uint32_t destination, uint32_t source, uint32_t a) {
    return (destination + (((source - destination) * a) >> 8)) & kLanes;
}

// source over destination with weight a (0..256), per channel. The source's alpha byte is taken as full, so
// the target's alpha moves towards 255 the same way.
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
#endif

// What one covered pixel becomes, for each way of drawing, from the texture's ARGB word. Those
// that blend over can also take four pixels at once (overFour, with their tint).
struct PlainOver {
    static constexpr bool kOverFour = true;
    void operator()(uint32_t& pixel, uint32_t texel) const { pixel = blendOver(pixel, texel, weight(texel >> 24)); }
    Color4B tint() const { return {255, 255, 255, 255}; }
};

struct TintedOver {
    static constexpr bool kOverFour = true;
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
    void operator()(uint32_t& pixel, uint32_t texel) const {
        const uint32_t a = scaled(texel >> 24, tint.tintAlpha);
        if (a != 0) pixel = blendAdd(pixel, tint.tinted(texel), a);
    }
    TintedOver tint;
};

// Rounds half away from zero, as lround does, without the library call per row.
int32_t rounded(float x) { return int32_t(x >= 0 ? x + 0.5f : x - 0.5f); }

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

// The quad's rows of covered pixels, each walked with one shading.
struct Walk {
    SDL_Surface* target;
    const uint8_t* texels;
    int texturePitch;
    int rowFirst, rowLast, columnFirst, columnLast;
    Vec2 origin;
    float sPerX, sPerY, tPerX, tPerY;
    float pixelsPerS, pixelsPerT;  // along a row
    float uLeft, vBottom, uSpan, vSpan;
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
            auto* pixel = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + row * target->pitch) + first;
            const float sFirst = s.atZero + s.perPixel * float(first), tFirst = t.atZero + t.perPixel * float(first);
            const int32_t u = rounded((uLeft + sFirst * uSpan) * kOne);
            const int32_t v = rounded((vBottom + tFirst * vSpan) * kOne);
            const int count = last - first + 1;
            // Rounding may put the ends of a row a texel beyond the rectangle; only such rows pay
            // for holding every texel inside.
            const int32_t uEnd = u + uStep * (count - 1), vEnd = v + vStep * (count - 1);
            const bool inside = within(u, texelLeft, texelRight) && within(uEnd, texelLeft, texelRight) &&
                                within(v, texelTop, texelBottom) && within(vEnd, texelTop, texelBottom);
            if (inside) {
                span<upright, false>(pixel, count, u, v, shade);
            } else {
                span<upright, true>(pixel, count, u, v, shade);
            }
        }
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

    static bool within(int32_t fixed, int low, int high) { return (fixed >> 16) >= low && (fixed >> 16) <= high; }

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
            for (; count >= 4; count -= 4, pixel += 4) {
                uint32_t four[4];
                for (uint32_t& texel : four) {
                    std::memcpy(&texel, texelAt<upright, false>(rowTexels, u, v), 4);
                    u += uStep, v += vStep;
                }
                auto* target = reinterpret_cast<__m128i*>(pixel);
                _mm_storeu_si128(target, overFour(_mm_loadu_si128(target),
                                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(four)), tint));
            }
        }
#endif
        for (; count > 0; --count, ++pixel, u += uStep, v += vStep) {
            shade(*pixel, argbOf(texelAt<upright, held>(rowTexels, u, v)));
        }
    }
};

}  // namespace

void QuadRasterizer::draw(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texture, const Quad& quad,
                                Color4B tint, bool additive) {
    if (tint.a == 0 || target->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        texture->format->format != SDL_PIXELFORMAT_RGBA32) {
        return;
    }
    const Vec2 across = quad.bottomRight - quad.bottomLeft, up = quad.topLeft - quad.bottomLeft;
    const float determinant = across.x * up.y - across.y * up.x;
    if (std::fabs(determinant) < 1e-4f) return;  // a line: nothing covered

    // Where a pixel centre p lies on the quad: s across, t up, both in [0, 1) inside.
    // s = (up.y (p.x - bl.x) - up.x (p.y - bl.y)) / det, t = (across.x (p.y - bl.y) - across.y (p.x - bl.x)) / det.
    Walk walk;
    walk.sPerX = up.y / determinant, walk.sPerY = -up.x / determinant;
    walk.tPerX = -across.y / determinant, walk.tPerY = across.x / determinant;
    walk.origin = quad.bottomLeft;
    walk.pixelsPerS = std::fabs(walk.sPerX) < kFlat ? 0 : 1 / walk.sPerX;
    walk.pixelsPerT = std::fabs(walk.tPerX) < kFlat ? 0 : 1 / walk.tPerX;

    const Vec2 topRight = quad.bottomRight + up;
    const float minY = std::min({quad.bottomLeft.y, quad.bottomRight.y, quad.topLeft.y, topRight.y});
    const float maxY = std::max({quad.bottomLeft.y, quad.bottomRight.y, quad.topLeft.y, topRight.y});
    walk.columnLast = std::min(clip.x + clip.w, target->w) - 1;
    walk.rowFirst = std::max({int(std::floor(minY)), clip.y, 0});
    walk.rowLast = std::min({int(std::ceil(maxY)), clip.y + clip.h - 1, target->h - 1});
    walk.columnFirst = std::max(clip.x, 0);
    if (walk.rowFirst > walk.rowLast || walk.columnFirst > walk.columnLast) return;

    walk.uLeft = quad.uLeft, walk.vBottom = quad.vBottom;
    walk.uSpan = quad.uRight - quad.uLeft, walk.vSpan = quad.vTop - quad.vBottom;
    walk.uStep = rounded(walk.sPerX * walk.uSpan * kOne);
    walk.vStep = rounded(walk.tPerX * walk.vSpan * kOne);
    walk.texelLeft = std::clamp(int(std::lround(std::min(quad.uLeft, quad.uRight))), 0, texture->w - 1);
    walk.texelRight = std::clamp(int(std::lround(std::max(quad.uLeft, quad.uRight))) - 1, walk.texelLeft, texture->w - 1);
    walk.texelTop = std::clamp(int(std::lround(std::min(quad.vTop, quad.vBottom))), 0, texture->h - 1);
    walk.texelBottom = std::clamp(int(std::lround(std::max(quad.vTop, quad.vBottom))) - 1, walk.texelTop, texture->h - 1);
    walk.target = target;
    walk.texturePitch = texture->pitch;

    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    if (SDL_MUSTLOCK(texture)) SDL_LockSurface(texture);
    walk.texels = static_cast<const uint8_t*>(texture->pixels);
    const TintedOver tinted{tint.r, tint.g, tint.b, tint.a};
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (across.y == 0 && up.x == 0) {
        walk.shade<true>(additive, plain, tinted);
    } else {
        walk.shade<false>(additive, plain, tinted);
    }
    if (SDL_MUSTLOCK(texture)) SDL_UnlockSurface(texture);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}
