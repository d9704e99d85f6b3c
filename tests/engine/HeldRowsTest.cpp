#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/QuadRasterizer.h"
#include "engine/SurfacePtr.h"
#include "RasterTargets.h"

namespace {

constexpr int kSide = 12;
// Wider than a signed 16-bit lane holds in words: the walk takes such a texture texel by texel.
constexpr int kWideWidth = 33000;

// The same kSide x kSide texels at the left of a texture of width pixels, premultiplied.
SurfacePtr texels(int width) {
    SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, width, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < width; ++x) {
            const uint32_t alpha = x >= kSide ? 255 : uint32_t(40 + (x * 37 + y * 11) % 216);
            row[x] = alpha << 24 | uint32_t(x * 21 % 256) << 16 | uint32_t(y * 19) << 8 | uint32_t(255 - x * 9 % 256);
        }
    }
    return SurfacePtr(QuadRasterizer::premultiplied(image.get()));
}

SurfacePtr background() { return raster_targets::noise(64, 64); }

bool samePixels(SDL_Surface* a, SDL_Surface* b) { return raster_targets::firstDifference(a, b) < 0; }

}  // namespace

// Turned quads and fading triangles whose texture points stray past the left and top of their
// texels (as a streak's thin rows do) hold each texel inside four at a time exactly as the walk
// texel by texel holds them: the same pixels from a small texture as from one too wide for lanes.
TEST(HeldRows, RowsStrayingPastTheTexelsAreHeldAsOneByOne) {
    const SurfacePtr small = texels(kSide), wide = texels(kWideWidth);
    const SDL_Rect clip{0, 0, 64, 64};
    const Color4B fading[3] = {{255, 240, 200, 255}, {255, 200, 120, 90}, {200, 255, 255, 160}};
    for (int degrees = 3; degrees < 360; degrees += 11) {
        const float angle = float(degrees) * 3.14159265f / 180, c = std::cos(angle), s = std::sin(angle);
        const Vec2 centre(31.6f, 32.3f);
        const auto at = [&](float x, float y) { return centre + Vec2(x * c - y * s, x * s + y * c); };
        // Texture points from -2.5 to kSide: the rows reach past the left and top edge.
        const QuadRasterizer::Quad quad{at(-20, 18), at(20, 18), at(-20, -18), -2.5f, float(kSide), float(kSide), -1.5f};
        const Vec2 corners[3] = {at(-24, 10), at(22, 14), at(-6, -20)};
        const Vec2 points[3] = {{-2.5f, float(kSide)}, {float(kSide), 5}, {-1, -1.5f}};
        SurfacePtr fromSmall = background(), fromWide = background();
        for (SDL_Surface* texture : {small.get(), wide.get()}) {
            SDL_Surface* target = texture == small.get() ? fromSmall.get() : fromWide.get();
            QuadRasterizer::draw(target, clip, texture, quad, {220, 180, 255, 200}, false);
            QuadRasterizer::drawTriangle(target, clip, texture, corners, points, fading, degrees % 2 == 0);
        }
        EXPECT_TRUE(samePixels(fromSmall.get(), fromWide.get())) << degrees << " degrees";
    }
}
