/*
 * Checks that a surface cut into runs of clear, full and mixed texels describes its texels
 * truthfully, and that drawing with those runs gives the same pixels as drawing without them. One
 * patterned texture feeds every test. The first two tests walk or measure the runs directly. The
 * last draws each case twice onto equal backgrounds, once with runs and once with a null pointer
 * in their place, and compares the results pixel by pixel.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/QuadRasterizer.h"
#include "RasterTargets.h"
#include "engine/SurfacePtr.h"
#include "engine/TexelRuns.h"

namespace {

// Small enough that no colour channel in patchwork() spills into its neighbour: x * 5 reaches 235,
// y * 12 reaches 228 and 200 - x stays at 153 or above.
constexpr int kTextureWidth = 48, kTextureHeight = 20;

// Each row clear, full and half-seen stretches in turn, of lengths 1 to 13 varying from row to row:
// ARGB straight, premultiplied as the renderer keeps it.
SurfacePtr patchwork() {
    SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, kTextureWidth, kTextureHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < kTextureHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(image->pixels) + y * image->pitch);
        // Only the stretch counter advances here; the inner loop moves x, and the cut to
        // kTextureWidth ends the last stretch at the row's edge.
        for (int x = 0, stretch = 0; x < kTextureWidth; ++stretch) {
            // Row 0 gives lengths 1, 6, 11, 3, 8 and so on, so stretches both shorter and longer
            // than 8 texels occur.
            const int end = std::min(kTextureWidth, x + (y * 3 + stretch * 5) % 13 + 1);
            for (; x < end; ++x) {
                // The half-seen alpha runs from 30 to 229, so such a texel can never pass for a
                // clear or a full one.
                const uint32_t alpha = stretch % 3 == 0 ? 0 : stretch % 3 == 1 ? 255 : uint32_t(30 + x * 37 % 200);
                row[x] = alpha << 24 | uint32_t(x * 5) << 16 | uint32_t(y * 12) << 8 | uint32_t(200 - x);
            }
        }
    }
    // Premultiplying turns the coloured but clear texels into all-zero words, which the first test
    // relies on.
    return SurfacePtr(QuadRasterizer::premultiplied(image.get()));
}

SurfacePtr background() { return raster_targets::noise(64, 40); }

using raster_targets::firstDifference;

// Walks the runs of each row from left to right. Run ends count from the rectangle's left edge, so
// the matching texel lies 4 columns and 2 rows further into the surface.
TEST(TexelRuns, RunsCoverEachRowAndShortStretchesJoinTheMixedOnes) {
    const SurfacePtr texels = patchwork();
    const TexelRuns runs(texels.get(), 4, 2, 40, 15);
    ASSERT_EQ(runs.width(), 40);
    ASSERT_EQ(runs.height(), 15);
    int kinds[3] = {};
    for (int row = 0; row < runs.height(); ++row) {
        const TexelRuns::Run* run = runs.row(row);
        int start = 0;
        for (; start < runs.width(); ++run) {
            // An empty run would leave start where it is; this check also guarantees that the walk
            // gets to the end of the row.
            ASSERT_GT(run->end, start);
            // A clear or full run holds only such texels and is not a short stretch.
            if (run->kind != TexelRuns::Kind::Mixed) {
                EXPECT_GE(run->end - start, 8);
            }
            ++kinds[int(run->kind)];
            for (int column = start; column < run->end; ++column) {
                uint32_t word;
                std::memcpy(&word, static_cast<const uint8_t*>(texels->pixels) + (2 + row) * texels->pitch +
                                       (4 + column) * 4,
                            4);
                if (run->kind == TexelRuns::Kind::Clear) {
                    EXPECT_EQ(word, 0u);
                } else if (run->kind == TexelRuns::Kind::Full) {
                    EXPECT_EQ(word >> 24, 0xffu);
                }
            }
            start = run->end;
        }
        EXPECT_EQ(start, runs.width());
        // After the last row this compares with row(15), one past the final row, which is a
        // position only and is not read.
        EXPECT_EQ(run, runs.row(row + 1)) << "the next row starts where this one ends";
    }
    for (const int count : kinds) EXPECT_GT(count, 0) << "the picture has runs of every kind";
}

TEST(TexelRuns, RectangleIsCutToTheSurface) {
    const SurfacePtr texels = patchwork();
    // The left edge moves from -5 to 0 and the right edge from 95 to 48, leaving 48 columns; from
    // row 10 down only 10 of the 20 rows remain.
    const TexelRuns runs(texels.get(), -5, 10, 100, 100);
    EXPECT_EQ(runs.left(), 0);
    EXPECT_EQ(runs.top(), 10);
    EXPECT_EQ(runs.width(), kTextureWidth);
    EXPECT_EQ(runs.height(), kTextureHeight - 10);
}

// One quad to draw. Its width on the target is right - left, so only the height can be scaled: 33
// for 20 texture rows stretches it, 9 squeezes it.
struct Case {
    const char* name;
    Vec2 at;                     // the quad's top-left corner in target pixels
    SDL_Rect clip;
    Color4B tint;
    bool additive;
    float left, top, right, bottom;  // the texture rectangle the quad shows
    float height;                    // its height on the target (the texture rectangle's: own size)
    bool narrowRuns = false;         // runs of less than the rectangle: the rows past them go texel by texel
};

constexpr Color4B kWhite{255, 255, 255, 255};

const Case kCases[] = {
    {"whole, on whole pixels", {3, 4}, {0, 0, 64, 40}, kWhite, false, 0, 0, 48, 20, 20},
    {"between pixels", {2.3f, 5.7f}, {0, 0, 64, 40}, kWhite, false, 0, 0, 48, 20, 20},
    {"past the half pixel", {7.6f, 1.5f}, {0, 0, 64, 40}, kWhite, false, 0, 0, 48, 20, 20},
    {"cut by the clip", {-6.4f, -3.2f}, {5, 3, 30, 20}, kWhite, false, 0, 0, 48, 20, 20},
    {"cut by the target", {40.2f, 30.1f}, {0, 0, 64, 40}, kWhite, false, 0, 0, 48, 20, 20},
    {"a part of the texture", {10, 10}, {0, 0, 64, 40}, kWhite, false, 5, 3, 37, 17, 14},
    {"tinted and faded", {4.5f, 6.25f}, {0, 0, 64, 40}, {200, 120, 60, 170}, false, 0, 0, 48, 20, 20},
    {"faded only", {1.1f, 2.9f}, {2, 2, 60, 36}, {255, 255, 255, 90}, false, 0, 0, 48, 20, 20},
    {"added", {6.8f, 3.4f}, {0, 0, 64, 40}, {255, 180, 90, 220}, true, 0, 0, 48, 20, 20},
    {"added, clipped", {-3.5f, 12.5f}, {1, 0, 50, 33}, {90, 255, 255, 255}, true, 2, 1, 46, 19, 18},
    {"stretched upwards", {5, 2}, {0, 0, 64, 40}, kWhite, false, 0, 0, 48, 20, 33},
    {"squeezed, tinted", {5.5f, 8}, {0, 0, 64, 40}, {255, 100, 100, 200}, false, 0, 0, 48, 20, 9},
    {"runs narrower than the texels read", {9, 9}, {0, 0, 64, 40}, kWhite, false, 0, 0, 48, 20, 20, true},
    {"runs narrower, a part inside them", {9.5f, 9}, {0, 0, 64, 40}, kWhite, true, 8, 5, 30, 12, 7, true},
};

TEST(TexelRuns, UprightQuadsByRunsDrawWhatTheTexelWalkDraws) {
    const SurfacePtr texels = patchwork();
    const TexelRuns whole(texels.get(), 0, 0, kTextureWidth, kTextureHeight);
    // Covers columns 6 to 35 and rows 4 to 13. One narrow case reads the whole texture, well past
    // these runs; the other reads columns 8 to 29 and rows 5 to 11, which lie inside them.
    const TexelRuns narrower(texels.get(), 6, 4, 30, 10);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const float width = c.right - c.left;
        // Target y grows downwards, so the two corners at y + height are the lower ones; they come
        // first, and bottom therefore stands before top in the texture coordinates.
        const QuadRasterizer::Quad quad{{c.at.x, c.at.y + c.height}, {c.at.x + width, c.at.y + c.height}, c.at,
                                        c.left, c.right, c.bottom, c.top};
        const TexelRuns& runs = c.narrowRuns ? narrower : whole;
        const SurfacePtr byRuns = background(), byTexels = background();
        QuadRasterizer::draw(byRuns.get(), c.clip, texels.get(), quad, c.tint, c.additive, &runs);
        QuadRasterizer::draw(byTexels.get(), c.clip, texels.get(), quad, c.tint, c.additive, nullptr);
        EXPECT_EQ(firstDifference(byRuns.get(), byTexels.get()), -1);
        // Without this check a case in which both ways drew nothing would pass. It needs
        // background() to give the same noise on each call.
        EXPECT_NE(firstDifference(byRuns.get(), background().get()), -1) << "the quad drew something";
    }
}

}  // namespace
