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

uint32_t blendOver(uint32_t destination, int r, int g, int b, int a) {
    int inverse = 255 - a;
    int dr = (destination >> 16) & 255, dg = (destination >> 8) & 255, db = destination & 255;
    int da = (destination >> 24) & 255;
    dr = (r * a + dr * inverse + 127) / 255;
    dg = (g * a + dg * inverse + 127) / 255;
    db = (b * a + db * inverse + 127) / 255;
    da = a + (da * inverse + 127) / 255;
    return uint32_t(da) << 24 | uint32_t(dr) << 16 | uint32_t(dg) << 8 | uint32_t(db);
}

uint32_t blendAdd(uint32_t destination, int r, int g, int b, int a) {
    int dr = std::min(255, int((destination >> 16) & 255) + (r * a + 127) / 255);
    int dg = std::min(255, int((destination >> 8) & 255) + (g * a + 127) / 255);
    int db = std::min(255, int(destination & 255) + (b * a + 127) / 255);
    return (destination & 0xff000000u) | uint32_t(dr) << 16 | uint32_t(dg) << 8 | uint32_t(db);
}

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
    const float sPerX = up.y / determinant, sPerY = -up.x / determinant;
    const float tPerX = -across.y / determinant, tPerY = across.x / determinant;
    const Vec2 origin = quad.bottomLeft;

    const Vec2 topRight = quad.bottomRight + up;
    const float minY = std::min({quad.bottomLeft.y, quad.bottomRight.y, quad.topLeft.y, topRight.y});
    const float maxY = std::max({quad.bottomLeft.y, quad.bottomRight.y, quad.topLeft.y, topRight.y});
    const int clipRight = std::min(clip.x + clip.w, target->w) - 1;
    const int rowFirst = std::max({int(std::floor(minY)), clip.y, 0});
    const int rowLast = std::min({int(std::ceil(maxY)), clip.y + clip.h - 1, target->h - 1});
    const int columnFirst = std::max(clip.x, 0);
    if (rowFirst > rowLast || columnFirst > clipRight) return;

    const float uSpan = quad.uRight - quad.uLeft, vSpan = quad.vTop - quad.vBottom;
    const int texelLeft = std::clamp(int(std::lround(std::min(quad.uLeft, quad.uRight))), 0, texture->w - 1);
    const int texelRight = std::clamp(int(std::lround(std::max(quad.uLeft, quad.uRight))) - 1, texelLeft, texture->w - 1);
    const int texelTop = std::clamp(int(std::lround(std::min(quad.vTop, quad.vBottom))), 0, texture->h - 1);
    const int texelBottom = std::clamp(int(std::lround(std::max(quad.vTop, quad.vBottom))) - 1, texelTop, texture->h - 1);
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;

    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    if (SDL_MUSTLOCK(texture)) SDL_LockSurface(texture);
    const auto* texels = static_cast<const uint8_t*>(texture->pixels);
    const int texturePitch = texture->pitch;
    for (int row = rowFirst; row <= rowLast; ++row) {
        const float dy = float(row) + 0.5f - origin.y;
        // At column x the centre is x + 0.5: fold the half and the origin into the value at x = 0.
        const RowLinear s{(0.5f - origin.x) * sPerX + dy * sPerY, sPerX};
        const RowLinear t{(0.5f - origin.x) * tPerX + dy * tPerY, tPerX};
        int first = columnFirst, last = clipRight;
        if (!columnsInside(s, first, last) || !columnsInside(t, first, last)) continue;
        auto* pixel = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + row * target->pitch) + first;
        // Texture coordinates step by a constant per pixel: 16.16 fixed point, no rounding calls per pixel.
        const float sFirst = s.atZero + s.perPixel * float(first), tFirst = t.atZero + t.perPixel * float(first);
        int32_t u = int32_t(std::lround((quad.uLeft + sFirst * uSpan) * kOne));
        int32_t v = int32_t(std::lround((quad.vBottom + tFirst * vSpan) * kOne));
        const int32_t uStep = int32_t(std::lround(s.perPixel * uSpan * kOne));
        const int32_t vStep = int32_t(std::lround(t.perPixel * vSpan * kOne));
        for (int column = first; column <= last; ++column, ++pixel, u += uStep, v += vStep) {
            const int texelX = std::clamp(u >> 16, texelLeft, texelRight);
            const int texelY = std::clamp(v >> 16, texelTop, texelBottom);
            const uint8_t* texel = texels + texelY * texturePitch + texelX * 4;
            int alpha = texel[3];
            if (alpha == 0) continue;
            int r = texel[0], g = texel[1], b = texel[2];
            if (!plain) {
                r = (r * tint.r + 127) / 255;
                g = (g * tint.g + 127) / 255;
                b = (b * tint.b + 127) / 255;
                alpha = (alpha * tint.a + 127) / 255;
                if (alpha == 0) continue;
            }
            if (additive) {
                *pixel = blendAdd(*pixel, r, g, b, alpha);
            } else if (alpha == 255) {
                *pixel = 0xff000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
            } else {
                *pixel = blendOver(*pixel, r, g, b, alpha);
            }
        }
    }
    if (SDL_MUSTLOCK(texture)) SDL_UnlockSurface(texture);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}
