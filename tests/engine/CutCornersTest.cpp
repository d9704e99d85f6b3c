/*
 * Checks that the rasterizer can skip the empty corners of a sprite without changing a pixel. A
 * generated image goes two ways: its straight form is measured for how far visible texels reach
 * along x + y and x - y, and its premultiplied form is drawn. Each drawing is made twice over the
 * same background, with and without those diagonal limits, and the two results are compared. A
 * last test narrows the limits on purpose, to show that they do cut something.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/OpaqueBounds.h"
#include "engine/QuadRasterizer.h"
#include "engine/SurfacePtr.h"
#include "RasterTargets.h"

namespace {

// Odd sizes put the middle, 15.5 by 11.5, on the centre of texel (15, 11).
constexpr int kWidth = 31, kHeight = 23;

// A blot: an ellipse of opaque and half-seen texels with one lone texel out near a corner, clear
// elsewhere, so that the box's corners hold nothing but one of them barely does. ARGB straight.
SurfacePtr blot() {
    SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < kWidth; ++x) {
            // The half added to x and y measures from texel centres. Radii of 14 and 10 leave a
            // clear rim of 1.5 texels on every side of the ellipse.
            const float dx = (float(x) + 0.5f - kWidth / 2.0f) / 14, dy = (float(y) + 0.5f - kHeight / 2.0f) / 10;
            const bool inside = dx * dx + dy * dy < 1 || (x == 27 && y == 2);
            // Every third diagonal is half-seen, so blending is tested along with plain copying.
            // The lone texel has x + y = 29, not a multiple of 3, and is opaque.
            const uint32_t alpha = !inside ? 0 : (x + y) % 3 == 0 ? 120 : 255;
            // The largest values are 240 for red, 242 for green and 250 for blue, so no channel
            // spills into its neighbour. Other sizes would need other factors.
            row[x] = alpha << 24 | uint32_t(x * 8) << 16 | uint32_t(y * 11) << 8 | uint32_t(250 - x * 3);
        }
    }
    return image;
}

SurfacePtr background() { return raster_targets::noise(72, 60); }

bool samePixels(SDL_Surface* a, SDL_Surface* b) { return raster_targets::firstDifference(a, b) < 0; }

}  // namespace

TEST(CutCorners, BoundsKnowHowFarTheVisibleTexelsReachAlongTheDiagonals) {
    const SurfacePtr image = blot();
    OpaqueBounds bounds;
    const OpaqueBounds::Box& box = bounds.of(image.get(), 0, 0, kWidth, kHeight);
    // Starting values beyond anything the image can give: x + y runs from 0 to 52 and x - y from
    // -22 to 30.
    int sumLow = 1000, sumHigh = -1000, differenceLow = 1000, differenceHigh = -1000;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Alpha is the fourth byte of an ARGB8888 texel on a little-endian machine. Anything
            // above zero counts as visible, the half-seen texels included.
            if (static_cast<const uint8_t*>(image->pixels)[y * image->pitch + x * 4 + 3] == 0) continue;
            sumLow = std::min(sumLow, x + y), sumHigh = std::max(sumHigh, x + y);
            differenceLow = std::min(differenceLow, x - y), differenceHigh = std::max(differenceHigh, x - y);
        }
    }
    EXPECT_EQ(box.sumLow, sumLow);
    EXPECT_EQ(box.sumHigh, sumHigh);
    EXPECT_EQ(box.differenceLow, differenceLow);
    EXPECT_EQ(box.differenceHigh, differenceHigh);
    // The ellipse alone reaches at most 21 here: its centre gives 15 - 11 = 4, and its radii add
    // less than 17.3. Only the lone texel gives 25, so a measurement that misses it fails.
    EXPECT_EQ(box.differenceHigh, 27 - 2);  // the lone texel
}

// Turned at every angle, scaled, mirrored, cut by the target's edges and by a clip, plain, tinted
// and added: a quad that leaves out its rectangle's empty corners draws exactly what it drew whole.
TEST(CutCorners, TurnedQuadsWithoutTheirEmptyCornersDrawTheSamePixels) {
    // The surface made by blot() lives until the end of this statement; what is kept is the
    // premultiplied copy. Premultiplying leaves alpha alone, so limits measured on the straight
    // image fit this one too.
    const SurfacePtr texels(QuadRasterizer::premultiplied(blot().get()));
    OpaqueBounds bounds;
    const OpaqueBounds::Box& box = bounds.of(blot().get(), 0, 0, kWidth, kHeight);
    const QuadRasterizer::Diagonals diagonals{box.sumLow, box.sumHigh, box.differenceLow, box.differenceHigh};
    struct Case {
        float scale;
        bool mirrored;
        Vec2 centre;
        SDL_Rect clip;
        Color4B tint;
        bool additive;
    };
    const Case cases[] = {
        {1, false, {36.3f, 30.6f}, {0, 0, 72, 60}, {255, 255, 255, 255}, false},
        {0.6f, false, {20.5f, 18.25f}, {0, 0, 72, 60}, {255, 255, 255, 255}, false},
        {1.7f, true, {40.1f, 29.9f}, {0, 0, 72, 60}, {200, 80, 60, 170}, false},
        {1.2f, false, {3.4f, 55.2f}, {0, 0, 72, 60}, {255, 255, 255, 255}, false},   // past two edges
        {1, true, {36, 30}, {30, 20, 15, 12}, {255, 220, 120, 230}, true},           // inside a clip
        {0.8f, false, {66.7f, 4.1f}, {0, 0, 72, 60}, {150, 20, 20, 255}, false},     // past the others
    };
    for (const Case& drawn : cases) {
        for (int degrees = 0; degrees < 360; degrees += 7) {
            // The small offset keeps the quad off the axes even at 0 degrees, so each of the 52
            // angles draws a truly turned quad.
            const float angle = float(degrees) * 3.14159265f / 180 + 0.01f;
            const float c = std::cos(angle), s = std::sin(angle);
            const float halfWidth = kWidth * drawn.scale / 2, halfHeight = kHeight * drawn.scale / 2;
            const auto at = [&](float x, float y) { return drawn.centre + Vec2(x * c - y * s, x * s + y * c); };
            // Mirroring swaps the texture columns at the two sides and leaves the corners where
            // they are.
            const float left = drawn.mirrored ? kWidth : 0, right = drawn.mirrored ? 0 : kWidth;
            const QuadRasterizer::Quad quad{at(-halfWidth, halfHeight), at(halfWidth, halfHeight),
                                            at(-halfWidth, -halfHeight), left, right, kHeight, 0};
            // Both surfaces must start out identical, so this relies on the noise being the same
            // at each call.
            const SurfacePtr whole = background(), cut = background();
            QuadRasterizer::draw(whole.get(), drawn.clip, texels.get(), quad, drawn.tint, drawn.additive);
            QuadRasterizer::draw(cut.get(), drawn.clip, texels.get(), quad, drawn.tint, drawn.additive, nullptr,
                                 &diagonals);
            EXPECT_TRUE(samePixels(whole.get(), cut.get())) << "scale " << drawn.scale << ", " << degrees << " degrees";
        }
    }
}

// The corners are really left out: bounds drawn in past the visible texels lose some of them.
TEST(CutCorners, BoundsTighterThanTheTexelsLeaveSomeOut) {
    const SurfacePtr texels(QuadRasterizer::premultiplied(blot().get()));
    OpaqueBounds bounds;
    const OpaqueBounds::Box& box = bounds.of(blot().get(), 0, 0, kWidth, kHeight);
    // Moves one limit inwards: the eight lowest diagonals of x + y that hold visible texels now
    // count as empty. The other three limits stay exact.
    const QuadRasterizer::Diagonals tight{box.sumLow + 8, box.sumHigh, box.differenceLow, box.differenceHigh};
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    const auto at = [&](float x, float y) { return Vec2(36, 30) + Vec2(x * c - y * s, x * s + y * c); };
    // Unscaled and turned by about 29 degrees. The corners lie 19.3 pixels from the centre (36,
    // 30), so the quad fits inside the 72 by 60 target and neither edges nor clip can cause the
    // difference.
    const QuadRasterizer::Quad quad{at(-15.5f, 11.5f), at(15.5f, 11.5f), at(-15.5f, -11.5f), 0, kWidth, kHeight, 0};
    const SurfacePtr whole = background(), cut = background();
    const SDL_Rect clip{0, 0, 72, 60};
    QuadRasterizer::draw(whole.get(), clip, texels.get(), quad, {255, 255, 255, 255}, false);
    QuadRasterizer::draw(cut.get(), clip, texels.get(), quad, {255, 255, 255, 255}, false, nullptr, &tight);
    EXPECT_FALSE(samePixels(whole.get(), cut.get()));
}
