/*
 * Compares the engine's own copying of opaque pictures with what SDL draws. One test renders the
 * same scene twice, with reference drawing on and off, and requires equal pixels. The other gives
 * single quads to OpaqueCopy::place and checks which it accepts and at what whole-pixel position.
 * Together they pin down two things: a quad is taken only when it is an unscaled, untinted,
 * upright copy, and accepted ones are rounded as SDL rounds them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/OpaqueCopy.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace {

// Every texel tells where it comes from: red and green the low bits of its column and row, blue the rest.
Texture2D* codedTexture(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Blue is at least 1, and its column part stays below 4 for widths up to 1024, so it
            // does not run into the row part. Texel (9, 9) comes out as 9, 9, 1 and cannot be
            // mistaken for the 9, 9, 9 background.
            const Uint8 rgba[4] = {Uint8(x), Uint8(y), Uint8(1 + (x >> 8) + 4 * (y >> 8)), 255};
            // Rows are stepped by the surface's pitch, since SDL may pad them beyond width x 4
            // bytes.
            std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, rgba, 4);
        }
    }
    return Texture2D::createWithSurface(surface, "<coded>");
}

const Color4B kWhite{255, 255, 255, 255};

TEST(OpaqueCopy, RepeatedPictureLandsOnTheSamePixelsAsSdlsCopy) {
    struct Case {
        const char* what;
        Vec2 at;    // design points: the map's bottom-left corner
        Rect clip;  // empty: none
        float scale;
    };
    // Tiles cut by every edge of the target, at whole, fractional and negative positions: SDL truncates
    // each coordinate towards zero, not down.
    const Case cases[] = {
        {"whole pixels", Vec2(-37, -21), Rect(), 1},
        {"fractions", Vec2(-37.3f, 12.61f), Rect(), 1},
        {"half pixels", Vec2(10.5f, -20.5f), Rect(), 1},
        {"fractions, clipped", Vec2(-5.77f, -3.2f), Rect(13.4f, 7.6f, 101.3f, 77.9f), 1},
        {"scaled, which SDL keeps", Vec2(3.3f, -4.4f), Rect(), 1.5f},
    };
    std::unique_ptr<Renderer> renderer(Renderer::createOffscreen(160, 120));
    ASSERT_TRUE(renderer);
    Texture2D* tile = codedTexture(96, 80);
    tile->retain();
    tile->setRepeated(true);
    // Draws one case and reads back the whole target. Only the reference flag differs between the
    // two calls, so a difference in pixels comes from the way of copying.
    const auto drawn = [&](const Case& c, bool reference) {
        renderer->setReferenceDrawing(reference);
        renderer->beginFrame({9, 9, 9, 255});
        if (c.clip.size.width > 0) renderer->pushClip(c.clip);
        // Scaling comes first, so the offset itself is not scaled and the corner lands exactly at
        // the given point.
        const AffineTransform toWorld =
            AffineTransform::scaling(c.scale, c.scale).then(AffineTransform::translation(c.at.x, c.at.y));
        // Starting at (7, 5) in a 96 by 80 picture, the source runs to (257, 195). It crosses two
        // tile borders each way, so the first and last tiles are partial.
        renderer->drawTiledRect(tile, Rect(7, 5, 250, 190), Rect(0, 0, 250, 190), toWorld, kWhite);
        // Over the first row of tiles, in the same batch: it must show over them.
        renderer->drawRect(tile, Rect(10, 5, 40, 75), Rect(30, 115, 40, 75), toWorld, kWhite);
        if (c.clip.size.width > 0) renderer->popClip();
        renderer->endFrame();
        std::vector<Color4B> pixels;
        // Stored row by row, which is why the message below gets the column from i % 160 and the
        // row from i / 160.
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) pixels.push_back(renderer->readPixel(x, y));
        return pixels;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Color4B> sdl = drawn(c, true), ours = drawn(c, false);
        for (size_t i = 0; i < sdl.size(); ++i) {
            ASSERT_EQ(sdl[i], ours[i]) << "pixel " << i % 160 << ", " << i / 160;
        }
    }
    tile->release();
}

TEST(OpaqueCopy, OnlyWhatSdlCopiesAsItIsIsCopied) {
    struct Case {
        const char* what;
        float left, top, width, height;  // target pixels
        float u0, u1;                    // texture coordinates across (the rows take 0..1)
        Color4B color;
        bool copied;
        OpaqueCopy::Piece piece;
    };
    // Truncation turns -37.3 into -37 and -0.6 into 0, where rounding down would give -38 and -1.
    // For the partial picture, u from 0.25 to 0.75 of 96 texels means 48 texels starting at 24. In
    // the 200.3 case the float sum for the right edge is rounded, so the quad measures about
    // 95.99998 across instead of 96 and is refused.
    const Case cases[] = {
        {"whole pixels", 10, 20, 96, 80, 0, 1, kWhite, true, {10, 20, 96, 80, 0, 0}},
        {"off the left and top: towards zero", -37.3f, -0.6f, 96, 80, 0, 1, kWhite, true, {-37, 0, 96, 80, 0, 0}},
        {"part of the picture", 5.5f, 6, 48, 80, 0.25f, 0.75f, kWhite, true, {5, 6, 48, 80, 24, 0}},
        {"a hair short in floats: SDL scales it", 200.3f, 0, 96, 80, 0, 1, kWhite, false, {}},
        {"scaled", 0, 0, 192, 80, 0, 1, kWhite, false, {}},
        {"mirrored", 0, 0, 96, 80, 1, 0, kWhite, false, {}},
        {"tinted", 0, 0, 96, 80, 0, 1, {255, 200, 255, 255}, false, {}},
        {"reaching past the picture", 0, 0, 144, 80, 0, 1.5f, kWhite, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float right = c.left + c.width, bottom = c.top + c.height;
        // Corners run bottom left, bottom right, top right, top left. Target y grows downwards, so
        // the bottom edge is top + height and carries v = 1.
        const RenderVertex quad[4] = {{Vec2(c.left, bottom), Vec2(c.u0, 1), c.color},
                                      {Vec2(right, bottom), Vec2(c.u1, 1), c.color},
                                      {Vec2(right, c.top), Vec2(c.u1, 0), c.color},
                                      {Vec2(c.left, c.top), Vec2(c.u0, 0), c.color}};
        OpaqueCopy::Piece piece{};
        ASSERT_EQ(OpaqueCopy::place(quad, 96, 80, piece), c.copied);
        // A refused quad has no placement to compare.
        if (!c.copied) continue;
        EXPECT_EQ(piece.x, c.piece.x);
        EXPECT_EQ(piece.y, c.piece.y);
        EXPECT_EQ(piece.width, c.piece.width);
        EXPECT_EQ(piece.height, c.piece.height);
        EXPECT_EQ(piece.sourceX, c.piece.sourceX);
        EXPECT_EQ(piece.sourceY, c.piece.sourceY);
    }
    // Turned the least bit, it is no rectangle SDL copies.
    const RenderVertex skewed[4] = {{Vec2(0, 80), Vec2(0, 1), kWhite},
                                    {Vec2(96, 80.5f), Vec2(1, 1), kWhite},
                                    {Vec2(96, 0.5f), Vec2(1, 0), kWhite},
                                    {Vec2(0, 0), Vec2(0, 0), kWhite}};
    OpaqueCopy::Piece piece{};
    // The right side sits half a pixel lower than the left, though the edge lengths in x and y and
    // the texture coordinates fit the picture exactly.
    EXPECT_FALSE(OpaqueCopy::place(skewed, 96, 80, piece));
}

}  // namespace
