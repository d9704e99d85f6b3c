#include "engine/TurnedQuadRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kOne = 65536;  // 1.0 in 16.16 fixed point

// A quantity that grows linearly along a pixel row: value at the row's x = 0 plus a step per pixel.
struct RowLinear {
    float atZero;
    float perPixel;
};

// The pixel columns [first, last] whose centres keep the quantity in [0, 1); false if none.
bool columnsInside(const RowLinear& f, int& first, int& last) {
    constexpr float kFlat = 1e-7f;
    if (std::fabs(f.perPixel) < kFlat) {
        return f.atZero >= 0 && f.atZero < 1;  // the whole row or nothing
    }
    float low = (0 - f.atZero) / f.perPixel, high = (1 - f.atZero) / f.perPixel;
    if (low > high) std::swap(low, high);
    // Centres sit at i + 0.5.
    first = std::max(first, int(std::ceil(low - 0.5f)));
    last = std::min(last, int(std::ceil(high - 0.5f)) - 1);
    return first <= last;
}

// Target words are ARGB8888; the blends work on whole words, two channels at a time in 16-bit
// lanes (red and blue, then alpha and green).
constexpr uint32_t kLanes = 0x00ff00ffu;
constexpr uint32_t kAlpha = 0xff000000u;

// x * a / 255 rounded, for both lanes of x (each at most 255) at once.
uint32_t scaleLanes(uint32_t x, uint32_t a) {
    uint32_t t = x * a + 0x00800080u;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

// source over destination with alpha a: source * a + destination * (255 - a), per channel. The
// source's alpha byte is taken as full, so the target's alpha becomes a + da * (255 - a) / 255.
uint32_t blendOver(uint32_t destination, uint32_t source, uint32_t a) {
    source |= kAlpha;
    const uint32_t inverse = 255 - a;
    const uint32_t low = scaleLanes(source & kLanes, a) + scaleLanes(destination & kLanes, inverse);
    const uint32_t high = scaleLanes((source >> 8) & kLanes, a) + scaleLanes((destination >> 8) & kLanes, inverse);
    return low | high << 8;
}

// destination + source * a, each channel held at 255; the target's alpha is kept.
uint32_t blendAdd(uint32_t destination, uint32_t source, uint32_t a) {
    uint32_t low = (destination & kLanes) + scaleLanes(source & kLanes, a);
    uint32_t high = ((destination >> 8) & kLanes) + scaleLanes((source >> 8) & kLanes, a);
    // A lane over 255 has its bit 8 set: fill that lane with ones.
    low |= ((low >> 8) & 0x00010001u) * 255;
    high |= ((high >> 8) & 0x00010001u) * 255;
    return (((low & kLanes) | (high & kLanes) << 8) & ~kAlpha) | (destination & kAlpha);
}

// What one covered pixel becomes, for each way of drawing: texel is the texture's ARGB word,
// alpha its alpha (never 0).
struct PlainOver {
    void operator()(uint32_t& pixel, uint32_t texel, uint32_t alpha) const {
        pixel = alpha == 255 ? texel : blendOver(pixel, texel, alpha);
    }
};

struct TintedOver {
    void operator()(uint32_t& pixel, uint32_t texel, uint32_t alpha) const {
        const uint32_t a = (alpha * tintAlpha + 127) / 255;
        if (a != 0) pixel = blendOver(pixel, tinted(texel), a);
    }
    uint32_t tinted(uint32_t texel) const {
        const uint32_t low = texel & kLanes, high = (texel >> 8) & kLanes;
        return (scaleLanes(low & 0xffu, blue) | scaleLanes(low & 0x00ff0000u, red)) |
               scaleLanes(high & 0xffu, green) << 8;
    }
    uint32_t red, green, blue, tintAlpha;
};

struct TintedAdd {
    void operator()(uint32_t& pixel, uint32_t texel, uint32_t alpha) const {
        const uint32_t a = (alpha * tint.tintAlpha + 127) / 255;
        if (a != 0) pixel = blendAdd(pixel, tint.tinted(texel), a);
    }
    TintedOver tint;
};

// Rounds half away from zero, as lround does, without the library call per row.
int32_t rounded(float x) { return int32_t(x >= 0 ? x + 0.5f : x - 0.5f); }

// The quad's rows of covered pixels, each walked with one shading.
struct Walk {
    SDL_Surface* target;
    const uint8_t* texels;
    int texturePitch;
    int rowFirst, rowLast, columnFirst, columnLast;
    Vec2 origin;
    float sPerX, sPerY, tPerX, tPerY;
    float uLeft, vBottom, uSpan, vSpan;
    int32_t uStep, vStep;  // texture coordinates per pixel across a row, 16.16 fixed point
    int texelLeft, texelRight, texelTop, texelBottom;

    template <class Shade>
    void run(const Shade& shade) const {
        for (int row = rowFirst; row <= rowLast; ++row) {
            const float dy = float(row) + 0.5f - origin.y;
            // At column x the centre is x + 0.5: fold the half and the origin into the value at x = 0.
            const RowLinear s{(0.5f - origin.x) * sPerX + dy * sPerY, sPerX};
            const RowLinear t{(0.5f - origin.x) * tPerX + dy * tPerY, tPerX};
            int first = columnFirst, last = columnLast;
            if (!columnsInside(s, first, last) || !columnsInside(t, first, last)) continue;
            auto* pixel = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + row * target->pitch) + first;
            const float sFirst = s.atZero + s.perPixel * float(first), tFirst = t.atZero + t.perPixel * float(first);
            int32_t u = rounded((uLeft + sFirst * uSpan) * kOne);
            int32_t v = rounded((vBottom + tFirst * vSpan) * kOne);
            for (int column = first; column <= last; ++column, ++pixel, u += uStep, v += vStep) {
                const int texelX = std::clamp(u >> 16, texelLeft, texelRight);
                const int texelY = std::clamp(v >> 16, texelTop, texelBottom);
                const uint8_t* texel = texels + texelY * texturePitch + texelX * 4;
                const uint32_t alpha = texel[3];
                if (alpha == 0) continue;
                // The texture's bytes run R, G, B, A.
                const uint32_t word = alpha << 24 | uint32_t(texel[0]) << 16 | uint32_t(texel[1]) << 8 | texel[2];
                shade(*pixel, word, alpha);
            }
        }
    }
};

}  // namespace

void TurnedQuadRasterizer::draw(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texture, const Quad& quad,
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
    if (additive) {
        walk.run(TintedAdd{tinted});
    } else if (plain) {
        walk.run(PlainOver{});
    } else {
        walk.run(tinted);
    }
    if (SDL_MUSTLOCK(texture)) SDL_UnlockSurface(texture);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}
