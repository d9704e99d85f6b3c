#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/AffineTransform.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace {

constexpr int kWidth = 160, kHeight = 96;
const Color4B kWhite{255, 255, 255, 255};

// Every texel a colour of its own, with alpha where asked (the floor is opaque).
Texture2D* codedTexture(int width, int height, bool opaque) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = opaque || (x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2) <
                                              width * height / 5;
            const Uint8 rgba[4] = {Uint8(x * 7), Uint8(y * 5), Uint8(x * y), Uint8(opaque ? 255 : inside ? 200 : 0)};
            std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, rgba, 4);
        }
    }
    Texture2D* texture = Texture2D::createWithSurface(surface, "<coded>");
    texture->retain();
    return texture;
}

// A quad of the picture turned by degrees about its centre, design points.
void turned(Vec2 corners[4], Vec2 centre, Size size, float degrees) {
    const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
    const Vec2 offsets[4] = {{-size.width / 2, -size.height / 2}, {size.width / 2, -size.height / 2},
                             {size.width / 2, size.height / 2}, {-size.width / 2, size.height / 2}};
    for (int k = 0; k < 4; ++k) corners[k] = centre + Vec2(offsets[k].x * c - offsets[k].y * s, offsets[k].x * s + offsets[k].y * c);
}

}  // namespace

// A floor under sprites that move, turn, come and go, a colour drawn by SDL, a clip, a camera that
// moves, and frames with no floor or one SDL draws: a renderer that keeps the floor between frames draws each
// frame exactly as one that copies it whole every time.
TEST(KeptBackdrop, FramesOverAKeptFloorAreTheFramesDrawnWhole) {
    std::unique_ptr<Renderer> kept(Renderer::createOffscreen(kWidth, kHeight));
    std::unique_ptr<Renderer> whole(Renderer::createOffscreen(kWidth, kHeight));
    ASSERT_TRUE(kept && whole);
    for (Renderer* renderer : {kept.get(), whole.get()}) renderer->setViewport(Size(kWidth, kHeight), 1, Vec2());
    Texture2D* floor = codedTexture(48, 40, true);
    floor->setRepeated(true);
    Texture2D* sprite = codedTexture(24, 20, false);
    const auto drawFrame = [&](Renderer& renderer, int frame) {
        renderer.beginFrame({9, 9, 9, 255});
        // A floor off the pixel grid by a hair is scaled by SDL instead (frame 11).
        const Vec2 camera = frame < 7 ? Vec2(-5.5f, -2.5f) : frame == 11 ? Vec2(-5.3f, -2.6f) : Vec2(-9.25f, -4.75f);
        if (frame != 10) {
            renderer.drawTiledRect(floor, Rect(0, 0, 200, 140), Rect(0, 0, 200, 140),
                                   AffineTransform::translation(camera.x, camera.y), kWhite);
        }
        Vec2 corners[4];
        turned(corners, Vec2(20 + 9.3f * float(frame), 40 + 3.1f * float(frame)), Size(24, 20), 17 * float(frame));
        renderer.drawQuad(sprite, corners, Rect(0, 0, 24, 20), kWhite, BlendMode::Alpha);
        if (frame % 2 == 0) {
            renderer.drawRect(sprite, Rect(0, 0, 24, 20), Rect(100 - 7.5f * float(frame), 60, 36, 30),
                              AffineTransform::identity(), {200, 120, 90, 180});
        }
        if (frame < 6) {
            const Rect box(10 + 5.5f * float(frame), 10 + 2 * float(frame), 12, 9);
            const Vec2 solid[4] = {{box.minX(), box.minY()}, {box.maxX(), box.minY()}, {box.maxX(), box.maxY()},
                                   {box.minX(), box.maxY()}};
            renderer.drawSolidQuad(solid, {30, 200, 60, 255});
        }
        if (frame == 3 || frame == 4) {
            renderer.pushClip(Rect(120, 20, 30, 40));
            turned(corners, Vec2(130, 40), Size(48, 40), 30);
            renderer.drawQuad(sprite, corners, Rect(0, 0, 24, 20), kWhite, BlendMode::Additive);
            renderer.popClip();
        }
        renderer.endFrame();
    };
    for (int frame = 0; frame < 14; ++frame) {
        drawFrame(*kept, frame);
        // A frame with nothing in it first: what this renderer holds is cleared, so it draws all.
        whole->beginFrame();
        whole->endFrame();
        drawFrame(*whole, frame);
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) differing += kept->readPixel(x, y) != whole->readPixel(x, y);
        }
        EXPECT_EQ(differing, 0) << "frame " << frame;
    }
    floor->release();
    sprite->release();
}
