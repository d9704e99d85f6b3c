/*
 * Draws small scenes offscreen and checks the resulting pixels, first through direct renderer
 * calls, then through node trees given to drawFrame, and finally by running the game binary
 * headless. Two coordinate systems are in play: readDesignPixel takes design points with y
 * upwards, while readPixel takes image pixels with y downwards, so on an 800 x 480 target design
 * height y lies near row 480 - y. Direct drawing has to sit between beginFrame and endFrame before
 * pixels are read, whereas drawFrame handles a whole tree in one call. Several tests switch
 * setReferenceDrawing to render one scene both by SDL and by the renderer's own code, then compare
 * the two or hold both to a computed colour.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LayerColor.h"
#include "engine/Label.h"
#include "engine/ListView.h"
#include "engine/MotionStreak.h"
#include "engine/ParticleSystem.h"
#include "engine/PictureComparison.h"
#include "engine/ProgressTimer.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/TemporaryDirectory.h"

namespace {

// SetUp leaves a black frame open, so a test can draw at once but has to call endFrame itself
// before it reads anything back.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer.reset(Renderer::createOffscreen(800, 480));
        ASSERT_TRUE(renderer);
        renderer->beginFrame({0, 0, 0, 255});
    }
    static void square(Vec2 corners[4], Rect r) {
        // Corners run counter-clockwise from the lower left, as seen with y upwards.
        corners[0] = Vec2(r.minX(), r.minY());
        corners[1] = Vec2(r.maxX(), r.minY());
        corners[2] = Vec2(r.maxX(), r.maxY());
        corners[3] = Vec2(r.minX(), r.maxY());
    }
    std::unique_ptr<Renderer> renderer;
};

}  // namespace

TEST_F(RendererTest, SolidQuadLandsWithYUpwards) {
    Vec2 corners[4];
    square(corners, Rect(10, 10, 20, 20));
    renderer->drawSolidQuad(corners, {255, 0, 0, 255});
    renderer->endFrame();
    EXPECT_EQ(renderer->readDesignPixel(Vec2(20, 20)), (Color4B{255, 0, 0, 255}));
    // Design y = 20 is near the bottom of the image.
    EXPECT_EQ(renderer->readPixel(20, 480 - 20), (Color4B{255, 0, 0, 255}));
    // Row 20 from the top is design height 460, far outside the square, so a picture drawn upside
    // down fails here.
    EXPECT_EQ(renderer->readPixel(20, 20), (Color4B{0, 0, 0, 255}));
}

TEST_F(RendererTest, ClipKeepsDrawingInsideAndNestedClipsIntersect) {
    Vec2 corners[4];
    square(corners, Rect(0, 0, 800, 480));
    // The first clip spans 100..300 both ways and the second x 150..650, y 0..500, which leaves x
    // 150..300, y 100..300. Of the points read below, (200, 200) is in both, (120, 200) only in
    // the first and (200, 350) only in the second, so a clip that replaced its parent would be
    // caught.
    renderer->pushClip(Rect(100, 100, 200, 200));
    renderer->pushClip(Rect(150, 0, 500, 500));
    renderer->drawSolidQuad(corners, {0, 255, 0, 255});
    renderer->popClip();
    renderer->popClip();
    renderer->endFrame();
    EXPECT_EQ(renderer->readDesignPixel(Vec2(200, 200)).g, 255);
    EXPECT_EQ(renderer->readDesignPixel(Vec2(120, 200)).g, 0);
    EXPECT_EQ(renderer->readDesignPixel(Vec2(200, 350)).g, 0);
}

TEST_F(RendererTest, ViewportScalesAndLetterboxes) {
    std::unique_ptr<Renderer> wide(Renderer::createOffscreen(1000, 480));
    // 400 x 240 points at 2 pixels each fill 800 x 480 pixels; starting 100 pixels in, they leave
    // a bar 100 pixels wide on either side of the 1000-pixel target.
    wide->setViewport(Size(400, 240), 2, Vec2(100, 0));
    wide->beginFrame({0, 0, 255, 255});
    Vec2 corners[4];
    square(corners, Rect(0, 0, 10, 10));
    wide->drawSolidQuad(corners, {255, 255, 255, 255});
    wide->endFrame();
    EXPECT_EQ(wide->readPixel(50, 240).b, 0) << "outside the design area stays black";
    EXPECT_EQ(wide->readPixel(500, 240), (Color4B{0, 0, 255, 255}));
    // The square of 10 points covers columns 100..119 and the lowest 20 rows, 460..479. Column 125
    // is just past it, where the blue clear colour has no red.
    EXPECT_EQ(wide->readPixel(110, 470), (Color4B{255, 255, 255, 255})) << "10 points are 20 pixels";
    EXPECT_EQ(wide->readPixel(125, 470).r, 0);
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheLastFrame) {
    renderer->setCapturing(true);
    Vec2 corners[4];
    square(corners, Rect(0, 0, 800, 480));
    renderer->drawSolidQuad(corners, {10, 200, 30, 255});
    renderer->endFrame();
    renderer->beginFrame({0, 0, 0, 255});  // a frame started but not finished is not the last frame
    TemporaryDirectory folder;  // of its own: other builds' test runs may share the machine
    std::string path = folder.path() + "shot.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // IMG_Load picks the surface format to suit the file, so the picture is converted to four
    // bytes per pixel in R, G, B, A order before bytes are indexed.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(image->w, 800);
    // The pitch is the length of a row in bytes and may exceed width * 4, so rows are stepped by
    // it. This is the pixel at column 400, row 240.
    const auto* pixel = static_cast<const Uint8*>(image->pixels) + 240 * image->pitch + 400 * 4;
    EXPECT_EQ(pixel[0], 10);
    EXPECT_EQ(pixel[1], 200);
    EXPECT_EQ(pixel[2], 30);
    SDL_FreeSurface(image);
}

TEST_F(RendererTest, ScreenshotToAnUnwritablePlaceFailsCleanly) {
    renderer->endFrame();
    EXPECT_FALSE(renderer->saveScreenshot("/no-such-directory/shot.png"));
}

// --- the node kinds, drawn headless ---------------------------------------------------------

namespace {

// A texture whose four quadrants have their own colour (top-left red, top-right green,
// bottom-left blue, bottom-right white), so placement and turning show in the pixels.
Texture2D* quadrantTexture(int side = 40) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // With a side of 40, columns 0..19 are left and 20..39 right. An odd side gives the
            // extra row and column to the bottom and right halves.
            bool right = x >= side / 2, bottom = y >= side / 2;
            Uint8 rgba[4] = {0, 0, 0, 255};
            if (!right && !bottom) rgba[0] = 255;
            if (right && !bottom) rgba[1] = 255;
            if (!right && bottom) rgba[2] = 255;
            if (right && bottom) rgba[0] = rgba[1] = rgba[2] = 255;
            // RGBA32 names the order of the bytes in memory on every platform, so the four bytes
            // can be copied as they stand, whatever the machine's endianness.
            std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, rgba, 4);
        }
    return Texture2D::createWithSurface(surface, "<quadrants>");
}

Texture2D* solidTexture(Color4B color, int width = 8, int height = 8) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // SDL_FillRect writes the colour without blending, so a see-through alpha ends up in the
    // texels as given.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    return Texture2D::createWithSurface(surface, "<solid>");
}

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

class NodeDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Lets tests name pictures by relative path, as the motion streak test does with its flame
        // picture.
        FileUtils::getInstance()->setSearchPaths({HORDEFIRE_TEST_RES_DIR});
        renderer.reset(Renderer::createOffscreen(800, 480));
        root = Node::create();
        // A reference of the fixture's own keeps the root alive whatever happens to the
        // autorelease pool; TearDown gives it back.
        root->retain();
    }
    void TearDown() override {
        // The root lets go of its children first and the pool is emptied after it. Both happen
        // before the fixture is destroyed, so the renderer is still there while the nodes go.
        root->release();
        AutoreleasePool::getInstance()->clear();
    }
    // Every call renders the whole tree again. To look at more points of the same picture, call
    // readDesignPixel afterwards and save the redraw.
    Color4B draw(Vec2 at) {
        renderer->drawFrame(root);
        return renderer->readDesignPixel(at);
    }
    std::unique_ptr<Renderer> renderer;
    Node* root = nullptr;
};

}  // namespace

TEST_F(NodeDrawingTest, TintedSpriteHasTheTint) {
    // White texels times the tint give the tint itself, so the pixel can be compared with the
    // colour set below.
    Sprite* sprite = Sprite::createWithTexture(solidTexture(kWhite));
    sprite->setPosition(100, 100);
    sprite->setColor({255, 128, 0});
    root->addChild(sprite);
    Color4B pixel = draw(Vec2(100, 100));
    EXPECT_EQ(pixel.r, 255);
    EXPECT_NEAR(pixel.g, 128, 2);
    EXPECT_EQ(pixel.b, 0);
}

TEST_F(NodeDrawingTest, AnchorPlacesTheImageAndRotationTurnsItClockwise) {
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(200, 200);
    root->addChild(sprite);
    // Anchored at its lower-left corner: the image spans 200..240 both ways, red at the top-left.
    EXPECT_EQ(draw(Vec2(205, 235)), kRed);
    EXPECT_EQ(draw(Vec2(235, 235)), kGreen);
    EXPECT_EQ(draw(Vec2(205, 205)), kBlue);
    // Empty only if the anchor is honoured: centred on its position, the image would span 180..220
    // and cover this point.
    EXPECT_EQ(draw(Vec2(195, 205)), kBlack);

    // Turned a quarter clockwise about its centre: the red top-left comes to the top-right.
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The image now spans 180..220. A quarter turn clockwise takes an offset (x, y) from the
    // centre to (y, -x), so red's middle goes from (-10, 10) to (10, 10).
    sprite->setRotation(90);
    EXPECT_EQ(draw(Vec2(215, 215)), kRed);
    EXPECT_EQ(draw(Vec2(215, 185)), kGreen);
    EXPECT_EQ(draw(Vec2(185, 215)), kBlue);
    EXPECT_EQ(draw(Vec2(185, 185)), kWhite);
}

TEST_F(NodeDrawingTest, HalfTurnsAndNegativeScalesLandTheQuadrantsRight) {
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
    sprite->setPosition(200, 200);
    root->addChild(sprite);
    struct Case {
        const char* what;
        float rotation, scaleX, scaleY;
        Color4B topLeft, topRight;
    };
    // Two neighbouring quadrants are enough to tell all eight turned and mirrored placements
    // apart. Scale applies before rotation: in the last case mirroring puts green at the top left
    // and white at the bottom left, then the clockwise quarter turn brings white to the top left
    // and green to the top right. Turning first would give red and blue.
    const Case cases[] = {
        {"half turn", 180, 1, 1, kWhite, kBlue},
        {"three quarters", 270, 1, 1, kGreen, kWhite},
        {"mirrored by scale", 0, -1, 1, kGreen, kRed},
        {"upside down by scale", 0, 1, -1, kBlue, kWhite},
        {"mirrored and turned", 90, -1, 1, kWhite, kGreen},
    };
    for (const Case& c : cases) {
        sprite->setRotation(c.rotation);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        EXPECT_EQ(draw(Vec2(190, 210)), c.topLeft) << c.what;
        // Reads the frame the line above has just drawn, so both corners come from one picture.
        EXPECT_EQ(renderer->readDesignPixel(Vec2(210, 210)), c.topRight) << c.what;
    }
}

TEST_F(NodeDrawingTest, SpriteTurnedByAnyAngleKeepsItsShape) {
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
    sprite->setPosition(200, 200);
    sprite->setRotation(45);
    root->addChild(sprite);
    // Turned 45 degrees clockwise, the red top-left quadrant points straight up.
    EXPECT_EQ(draw(Vec2(200, 225)), kRed);
    EXPECT_EQ(renderer->readDesignPixel(Vec2(225, 200)), kGreen);
    // The point is about 27 from the centre along the diagonal. The upright square reaches 28 that
    // way, but the turned one has a flat side there, only 20 away.
    EXPECT_EQ(renderer->readDesignPixel(Vec2(219, 219)), kBlack) << "the old corner is empty now";
    // At half size the upper tip is about 14 points from the centre, down from 28, so 10 above is
    // still inside and 25 above is now empty.
    sprite->setScale(0.5f);
    EXPECT_EQ(draw(Vec2(200, 210)), kRed);
    EXPECT_EQ(renderer->readDesignPixel(Vec2(200, 225)), kBlack);
}

TEST_F(NodeDrawingTest, FlippedSpriteMirrors) {
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
    sprite->setPosition(200, 200);
    sprite->setFlippedX(true);
    root->addChild(sprite);
    // Mirroring leaves the image in its place, 180..220, and swaps only its columns, so the
    // texture's top-right green shows at the top left.
    EXPECT_EQ(draw(Vec2(185, 215)), kGreen);
    EXPECT_EQ(draw(Vec2(215, 215)), kRed);
}

TEST_F(NodeDrawingTest, ImagesDrawnPastSdlCoverTheSamePixelsAsSdlCopies) {
    // A see-through image, so that it is blended rather than copied: at whole, half and scaled
    // positions, mirrored and tinted, it must cover exactly the pixels SDL's own copy covers.
    Sprite* sprite = Sprite::createWithTexture(solidTexture({255, 0, 0, 200}, 10, 6));
    sprite->setAnchorPoint(Vec2(0, 0));
    root->addChild(sprite);
    struct Case {
        const char* what;
        Vec2 at;
        float scale;
        bool flipped;
        Color3B tint;
    };
    const Case cases[] = {
        {"whole pixels", Vec2(100, 100), 1, false, Color3B::white()},
        {"half a pixel across", Vec2(100.5f, 100), 1, false, Color3B::white()},
        {"twice the size", Vec2(100, 100), 2, false, Color3B::white()},
        {"mirrored and tinted", Vec2(101, 99), 1, true, {255, 128, 128}},
    };
    // Returns the red channel of a window of 60 x 50 pixels that holds every case with room to
    // spare. The background is black and the sprite keeps some red in each tint, so a value above
    // zero means the pixel was covered.
    const auto covered = [&](bool reference) {
        renderer->setReferenceDrawing(reference);
        renderer->drawFrame(root);
        std::vector<int> reds;
        for (int y = 350; y < 400; ++y)
            for (int x = 80; x < 140; ++x) reds.push_back(renderer->readPixel(x, y).r);
        return reds;
    };
    for (const Case& c : cases) {
        sprite->setPosition(c.at);
        sprite->setScale(c.scale);
        sprite->setFlippedX(c.flipped);
        sprite->setColor(c.tint);
        const std::vector<int> sdl = covered(true), past = covered(false);
        ASSERT_EQ(sdl.size(), past.size());
        int drawn = 0;
        for (size_t i = 0; i < sdl.size(); ++i) {
            // Coverage has to agree exactly, while the colour may be off by 3 for rounding in the
            // blend.
            EXPECT_EQ(sdl[i] > 0, past[i] > 0) << c.what << ", pixel " << i;
            EXPECT_NEAR(sdl[i], past[i], 3) << c.what << ", pixel " << i;
            drawn += past[i] > 0;
        }
        // The image has 10 x 6 = 60 texels, so 60 pixels at scale 1 and 240 at scale 2. Moved by
        // half a pixel it must still cover 60: an eleventh column would make 66.
        EXPECT_EQ(drawn, int(60 * c.scale * c.scale)) << c.what;
    }
}

TEST_F(NodeDrawingTest, SpriteSqueezedToASliverDrawsAtMostALine) {
    // Seen edge on, a turned sprite's texture steps per pixel are huge; it must draw a thin line or
    // nothing, and never read beyond its picture.
    Sprite* sprite = Sprite::createWithTexture(solidTexture({255, 0, 0, 200}, 64, 64));
    sprite->setPosition(200, 200);
    root->addChild(sprite);
    // At 1e-3 the 64 texels are squeezed into 0.064 pixels, a step of 1000 texels per pixel; at
    // 1e-7 the step is ten million.
    for (float squeeze : {1e-3f, 1e-5f, 1e-7f}) {
        sprite->setScaleX(squeeze);
        sprite->setRotation(33);
        renderer->drawFrame(root);
        int red = 0;
        for (int y = 240; y < 320; ++y)
            for (int x = 160; x < 240; ++x) red += renderer->readPixel(x, y).r > 0;
        // Turned by 33 degrees, the sprite is about 54 rows tall. One pixel per row stays under
        // 80, while a line two pixels thick would not.
        EXPECT_LT(red, 80) << squeeze;
    }
}

TEST_F(NodeDrawingTest, OpacityZeroDrawsNothingAndHalfBlends) {
    LayerColor* back = LayerColor::create(kBlue, 100, 100);
    root->addChild(back);
    Sprite* sprite = Sprite::createWithTexture(solidTexture(kWhite));
    sprite->setPosition(50, 50);
    sprite->setOpacity(0);
    root->addChild(sprite);
    EXPECT_EQ(draw(Vec2(50, 50)), kBlue);
    sprite->setOpacity(128);
    // White at 128/255 over blue gives red 255 * 0.5 = 128. Blue is 255 in both colours, so it
    // must not change at all.
    Color4B half = draw(Vec2(50, 50));
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_EQ(half.b, 255);
}

TEST_F(NodeDrawingTest, HigherZDrawsOnTopWhateverTheOrderOfArrival) {
    Sprite* green = Sprite::createWithTexture(solidTexture(kGreen));
    Sprite* red = Sprite::createWithTexture(solidTexture(kRed));
    green->setPosition(60, 60);
    red->setPosition(60, 60);
    root->addChild(green, 5);
    root->addChild(red, 1);
    // Green was added first with the higher z. Drawing in order of arrival would put red on top.
    EXPECT_EQ(draw(Vec2(60, 60)), kGreen);
    root->reorderChild(red, 9);
    EXPECT_EQ(draw(Vec2(60, 60)), kRed);
}

TEST_F(NodeDrawingTest, RadialBarAtAQuarterFillsTheTopRightQuarter) {
    ProgressTimer* ring = ProgressTimer::create(SpriteFrame::createWithTexture(solidTexture(kWhite, 100, 100)));
    ring->setType(ProgressTimer::Type::Radial);
    // The sweep starts at twelve o'clock and runs clockwise. Each of the four points read below
    // lies 30 points from the centre both ways, one in each quarter of the ring.
    ring->setPercentage(25);
    ring->setPosition(400, 240);
    root->addChild(ring);
    renderer->drawFrame(root);
    EXPECT_EQ(renderer->readDesignPixel(Vec2(430, 270)), kWhite);
    EXPECT_EQ(renderer->readDesignPixel(Vec2(370, 270)), kBlack);
    EXPECT_EQ(renderer->readDesignPixel(Vec2(430, 210)), kBlack);
    EXPECT_EQ(renderer->readDesignPixel(Vec2(370, 210)), kBlack);
    ring->setReverseDirection(true);
    renderer->drawFrame(root);
    EXPECT_EQ(renderer->readDesignPixel(Vec2(370, 270)), kWhite) << "reversed runs counter-clockwise";
    EXPECT_EQ(renderer->readDesignPixel(Vec2(430, 270)), kBlack);
}

TEST_F(NodeDrawingTest, RadialBarDrawnPastSdlLooksLikeSdlTriangles) {
    // The sweep's triangles, see-through and tinted: the same pixels as SDL's, give or take the
    // ones its edges cut through.
    ProgressTimer* ring = ProgressTimer::create(SpriteFrame::createWithTexture(solidTexture({255, 0, 0, 200}, 60, 60)));
    ring->setType(ProgressTimer::Type::Radial);
    // The half pixel puts the picture's upright edges in the middle of pixels, where the two ways
    // of drawing have to settle coverage alike.
    ring->setPosition(100.5f, 100);
    ring->setColor({255, 128, 128});
    root->addChild(ring);
    const auto reds = [&](bool reference) {
        renderer->setReferenceDrawing(reference);
        renderer->drawFrame(root);
        std::vector<int> values;
        for (int y = 340; y < 420; ++y)
            for (int x = 60; x < 140; ++x) values.push_back(renderer->readPixel(x, y).r);
        return values;
    };
    for (float percent : {30.f, 80.f, 100.f}) {
        ring->setPercentage(percent);
        const std::vector<int> sdl = reds(true), past = reds(false);
        int drawn = 0, unlike = 0;
        for (size_t i = 0; i < sdl.size(); ++i) {
            drawn += sdl[i] > 0;
            // A pixel counts as unlike when only one drawing covers it or when the reds are more
            // than 3 apart.
            unlike += (sdl[i] > 0) != (past[i] > 0) || std::abs(sdl[i] - past[i]) > 3;
        }
        // The full picture is 60 x 60 = 3600 pixels, so at 30 percent at least 972 of the expected
        // 1080 must be lit. Without this, two empty drawings would agree.
        EXPECT_GT(drawn, 3600 * percent / 100 * 0.9f) << percent;
        EXPECT_LT(unlike, 30) << percent << "%: " << unlike << " pixels differ";
    }
}

TEST_F(NodeDrawingTest, AFullRadialBarIsItsPictureAsASpriteDrawsIt) {
    Texture2D* picture = quadrantTexture(60);
    ProgressTimer* ring = ProgressTimer::create(SpriteFrame::createWithTexture(picture));
    ring->setType(ProgressTimer::Type::Radial);
    ring->setPercentage(100);
    Sprite* sprite = Sprite::createWithTexture(picture);
    // The casts are needed because a braced list in a range-for must have one element type, and
    // ring and sprite are pointers to different classes.
    for (Node* node : {static_cast<Node*>(ring), static_cast<Node*>(sprite)}) {
        node->setPosition(200.5f, 150.25f);
        node->setRotation(33);
        node->setOpacity(180);
    }
    // Only one of the two is in the tree while it is drawn, so each picture shows its node alone.
    const auto drawn = [&](Node* node) {
        root->addChild(node);
        renderer->drawFrame(root);
        root->removeChild(node);
        std::vector<Color4B> pixels;
        for (int y = 280; y < 380; ++y)
            for (int x = 150; x < 250; ++x) pixels.push_back(renderer->readPixel(x, y));
        return pixels;
    };
    const std::vector<Color4B> byRing = drawn(ring), bySprite = drawn(sprite);
    // No tolerance here: even turned, faded and off the pixel grid, the full ring has to match the
    // sprite bit for bit.
    EXPECT_EQ(byRing, bySprite);
    // Two blank pictures would also be equal, so at least one pixel must differ from black.
    EXPECT_NE(std::count(byRing.begin(), byRing.end(), kBlack), long(byRing.size())) << "it drew something";
}

TEST_F(NodeDrawingTest, HorizontalBarShowsItsPercentFromTheMidpoint) {
    ProgressTimer* bar = ProgressTimer::create(SpriteFrame::createWithTexture(solidTexture(kWhite, 100, 10)));
    bar->setType(ProgressTimer::Type::Bar);
    // A midpoint at x 0 makes the bar grow from its left edge, and the change rate of (1, 0) lets
    // the percentage act on the width alone, leaving the height full.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(30);
    bar->setAnchorPoint(Vec2());
    bar->setPosition(100, 100);
    root->addChild(bar);
    // The lower-left corner is at (100, 100), so 30 percent of 100 points ends at x 130, between
    // the two points read.
    EXPECT_EQ(draw(Vec2(125, 105)), kWhite);
    EXPECT_EQ(draw(Vec2(135, 105)), kBlack);
}

TEST_F(NodeDrawingTest, RepeatedFloorCoversTheWholeMap) {
    Texture2D* floor = quadrantTexture(32);
    // The rectangle set below is far larger than the 32 x 32 texture; repeating turns it into 25 x
    // 15 tiles.
    floor->setRepeated(true);
    Sprite* map = Sprite::createWithTexture(floor);
    map->setAnchorPoint(Vec2());
    map->setTextureRect(Rect(0, 0, 800, 480));
    root->addChild(map);
    renderer->drawFrame(root);
    // Every tile repeats the four quadrants, counted from the top-left of the map.
    for (Vec2 tileCorner : {Vec2(0, 480), Vec2(320, 224), Vec2(768, 32)}) {
        // Offsets of 4 and 28 lie 4 points inside opposite edges of a 32-point tile, and y is
        // subtracted because tiles hang down from their top-left corner. The corners chosen are
        // the first tile, one in the middle and the last column of the last row.
        EXPECT_EQ(renderer->readDesignPixel(tileCorner + Vec2(4, -4)), kRed) << tileCorner.x;
        EXPECT_EQ(renderer->readDesignPixel(tileCorner + Vec2(28, -4)), kGreen) << tileCorner.x;
        EXPECT_EQ(renderer->readDesignPixel(tileCorner + Vec2(4, -28)), kBlue) << tileCorner.x;
    }
}

TEST_F(NodeDrawingTest, AFrameStartingWithAPictureOverEverythingShowsNoTraceOfTheLastOne) {
    struct Case {
        const char* what;
        Rect picture;  // design points
        bool clipped;  // drawn inside a clip that leaves the left edge out
        Color4B leftEdge;
    };
    // A picture over the whole area needs no clear; any bare strip still gets the clear colour.
    const Case cases[] = {
        {"over everything", Rect(0, 0, 800, 480), false, kGreen},
        {"over all but a strip", Rect(3, 0, 797, 480), false, kBlue},
        {"over everything, clipped", Rect(0, 0, 800, 480), true, kBlue},
    };
    Texture2D* picture = solidTexture(kGreen, 128, 128);
    picture->setRepeated(true);
    Texture2D* before = solidTexture(kRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer->beginFrame(kBlack);
        // Fills the previous frame with red, a colour no case expects, so anything left over from
        // it is recognised.
        renderer->drawRect(before, Rect(0, 0, 8, 8), Rect(0, 0, 800, 480), AffineTransform::identity(), kWhite);
        renderer->endFrame();
        renderer->beginFrame(kBlue);
        if (c.clipped) renderer->pushClip(Rect(10, 0, 790, 480));
        // The source rectangle is as large as the target, so texels map one to one and the 128 x
        // 128 picture repeats.
        renderer->drawTiledRect(picture, Rect(0, 0, c.picture.size.width, c.picture.size.height), c.picture,
                                AffineTransform::identity(), kWhite);
        if (c.clipped) renderer->popClip();
        renderer->endFrame();
        // Column 1 lies left of both the picture that starts at 3 and the clip that starts at 10,
        // so in those two cases only a real clear can make it blue.
        EXPECT_EQ(renderer->readPixel(1, 240), c.leftEdge);
        EXPECT_EQ(renderer->readPixel(400, 240), kGreen);
    }
}

TEST_F(NodeDrawingTest, EveryPixelOfAUniformPictureBlendsAlikeWhicheverWayItIsWalked) {
    struct Case {
        const char* what;
        Color4B texel, tint;
        BlendMode blend;
        float degrees, scale;
    };
    // Rows are blended four pixels at a time and the rest one by one; upright, scaled and turned
    // pictures read their texels each their own way. All must land on the same colour.
    const Case cases[] = {
        {"half clear, upright", {200, 100, 50, 128}, kWhite, BlendMode::Alpha, 0, 1},
        {"half clear, scaled", {200, 100, 50, 128}, kWhite, BlendMode::Alpha, 0, 1.7f},
        {"tinted and faded, turned", {200, 100, 50, 255}, {255, 128, 64, 160}, BlendMode::Alpha, 30, 1},
        {"added, upright", {200, 100, 50, 200}, {255, 255, 255, 200}, BlendMode::Additive, 0, 1},
        {"added and tinted, turned", {200, 100, 50, 200}, {128, 255, 255, 255}, BlendMode::Additive, 75, 1.3f},
    };
    const Color4B background{40, 80, 160, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 23 pixels make five groups of four with three left over, so an upright row goes through
        // both the grouped and the single-pixel blending.
        Texture2D* picture = solidTexture(c.texel, 23, 9);
        // The steps apply in the order written: scale, turn, then move. The target rectangle below
        // is centred on the origin, so the picture turns about its own middle and ends up centred
        // on (400, 240).
        const AffineTransform toWorld = AffineTransform::scaling(c.scale, c.scale)
                                            .then(AffineTransform::rotationClockwise(c.degrees))
                                            .then(AffineTransform::translation(400, 240));
        renderer->beginFrame(background);
        renderer->drawRect(picture, Rect(0, 0, 23, 9), Rect(-11.5f, -4.5f, 23, 9), toWorld, c.tint, c.blend);
        renderer->endFrame();
        const float alpha = c.texel.a / 255.f * c.tint.a / 255.f;
        // Works out the colour in floating point. For the first case alpha is 128/255, about 0.5,
        // so red is 200 * 0.5 + 40 * 0.5 = 120. Additive blending keeps the background whole and
        // stops at 255: the upright added case has alpha 0.615 and red 123 + 40 = 163.
        const auto expected = [&](uint8_t texel, uint8_t tint, uint8_t under) {
            const float source = texel * (tint / 255.f) * alpha;
            return c.blend == BlendMode::Additive ? std::min(255.f, under + source) : source + under * (1 - alpha);
        };
        int blended = 0;
        Color4B first{};
        for (int y = 240 - 30; y < 240 + 30; ++y) {
            for (int x = 400 - 30; x < 400 + 30; ++x) {
                const Color4B pixel = renderer->readPixel(x, y);
                // Pixels that still have the background colour are taken as untouched. The first
                // one that differs sets the colour all the others must equal exactly.
                if (pixel == background) continue;
                if (blended++ == 0) first = pixel;
                ASSERT_EQ(pixel, first) << x << ", " << y;
            }
        }
        // The picture covers about 207 pixels at scale 1, so this shows that the loop really
        // compared something.
        EXPECT_GT(blended, 100);
        EXPECT_NEAR(first.r, expected(c.texel.r, c.tint.r, background.r), 3);
        EXPECT_NEAR(first.g, expected(c.texel.g, c.tint.g, background.g), 3);
        EXPECT_NEAR(first.b, expected(c.texel.b, c.tint.b, background.b), 3);
    }
}

TEST_F(NodeDrawingTest, SpritesOfOneBatchShareOneTexture) {
    Texture2D* sheet = quadrantTexture();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet);
    for (int i = 0; i < 10; ++i) {
        Sprite* piece = Sprite::createWithTexture(sheet, Rect(0, 0, 20, 20));
        // The rectangle cuts out the sheet's top-left quadrant, so every piece is plain red. Their
        // centres run from x 20 to x 290.
        piece->setPosition(20 + float(i) * 30, 300);
        batch->addChild(piece);
    }
    root->addChild(batch);
    EXPECT_EQ(draw(Vec2(20, 300)), kRed);
    EXPECT_EQ(renderer->readDesignPixel(Vec2(290, 300)), kRed);
    // All ten pieces have to go out in a single call, which is the point of batching them.
    EXPECT_EQ(renderer->getDrawCallCount(), 1);
}

TEST_F(NodeDrawingTest, ListViewClipsItsItems) {
    ListView* list = ListView::create();
    list->setContentSize(Size(100, 100));
    list->setPosition(300, 100);
    // Three items of 60 points make 180 in a list only 100 high, so from the top the first takes y
    // 140..200 and the second 80..140, cut at 100.
    for (Color3B color : {Color3B{255, 0, 0}, Color3B{0, 255, 0}, Color3B{0, 0, 255}}) {
        Panel* item = Panel::create();
        item->setContentSize(Size(100, 60));
        item->setBackgroundColor(color);
        list->pushBackCustomItem(item);
    }
    root->addChild(list);
    renderer->drawFrame(root);
    EXPECT_EQ(renderer->readDesignPixel(Vec2(350, 190)), kRed);      // first item at the top
    EXPECT_EQ(renderer->readDesignPixel(Vec2(350, 110)), kGreen);    // second cut at the bottom edge
    EXPECT_EQ(renderer->readDesignPixel(Vec2(350, 95)), kBlack);     // nothing below the list
    // Scrolled to the end, blue takes y 100..160 and green 160..220. Without the clip, green would
    // show at y 205.
    list->jumpToBottom();
    renderer->drawFrame(root);
    EXPECT_EQ(renderer->readDesignPixel(Vec2(350, 110)), kBlue);
    EXPECT_EQ(renderer->readDesignPixel(Vec2(350, 205)), kBlack);    // nothing above the list
}

TEST_F(NodeDrawingTest, LabelDrawsTextInItsColour) {
    Label* label = Label::create("HHHH", "", 40);
    label->setColor({0, 255, 0});
    label->setPosition(400, 240);
    root->addChild(label);
    ASSERT_GT(label->getContentSize().width, 40);
    renderer->drawFrame(root);
    int lit = 0;
    // Walks one row through the middle of the text. Four letters H have eight upright strokes, so
    // the row must meet more than eight strongly green pixels; the limit on red rules out text
    // left white.
    for (float x = 400 - label->getContentSize().width / 2; x < 400 + label->getContentSize().width / 2; x += 1) {
        Color4B pixel = renderer->readDesignPixel(Vec2(x, 240));
        if (pixel.g > 200 && pixel.r < 40) ++lit;
    }
    EXPECT_GT(lit, 8);
}

TEST_F(NodeDrawingTest, ChineseTextIsDrawnWithFullWidthGlyphs) {
    // DejaVu has no Chinese glyphs and would draw narrow empty boxes; the CJK font draws each
    // character about one em wide.
    Label* label = Label::create("\xe5\x83\xb5\xe5\xb0\xb8\xe6\x9d\xa5\xe4\xba\x86", "", 40);
    // The string is four characters of three UTF-8 bytes each. At size 40 they must be wider than
    // 136 points, 85 percent of four full ems.
    EXPECT_GT(label->getContentSize().width, 4 * 40 * 0.85f);
}

TEST_F(NodeDrawingTest, MotionStreakTrailsBehindItsHeadAndFades) {
    MotionStreak* streak = MotionStreak::create(0.5f, 10, 6, {0, 255, 0}, "");
    root->addChild(streak);
    // The head crosses from x 100 to 300 in 20 steps of 10 points, one step per 1/60 s.
    for (int step = 0; step <= 20; ++step) {
        // Each step is exactly the minimum segment of 10 points, which is enough to add a point.
        // The 21 updates last 0.35 s, less than the fade time of 0.5 s, so no point has expired
        // when they are counted.
        streak->setPosition(100 + float(step) * 10, 200);
        streak->update(1.f / 60);
    }
    EXPECT_EQ(streak->getPointCount(), 21);
    renderer->drawFrame(root);
    EXPECT_GT(renderer->readDesignPixel(Vec2(290, 200)).g, 200) << "fresh trail is bright";
    // The head passed here about a quarter of a second before the draw, half the fade time, so the
    // trail is dimmer but still has to be visible.
    EXPECT_GT(renderer->readDesignPixel(Vec2(150, 201)).g, 100);
    EXPECT_EQ(renderer->readDesignPixel(Vec2(200, 210)).g, 0) << "six points wide";
    streak->setPosition(303, 200);
    streak->update(1.f / 60);
    EXPECT_EQ(streak->getPointCount(), 21) << "a move below the minimum segment adds no point";
    // One long update takes every point to the end of its fade time, and the short one after it
    // goes past that.
    streak->update(0.5f);
    streak->update(1.f / 60);
    EXPECT_LE(streak->getPointCount(), 1) << "every point older than the fade time is gone";
    streak->reset();
    EXPECT_EQ(streak->getPointCount(), 0);
}

TEST_F(NodeDrawingTest, TriangleColoursBlendAcrossItAsSdlBlendsThem) {
    // Each corner's colour weighs by how near the pixel lies to it, drawn by SDL or past it.
    struct Case {
        const char* what;
        Color4B texel;
        Color4B colours[3];
        BlendMode blend;
        bool leftHalfClear;  // the picture's left half: rows that start over clear texels
    };
    const Color4B clear{255, 255, 255, 0}, faintBlue{0, 0, 255, 128};
    const Case cases[] = {
        {"opaque to clear", {200, 100, 50, 255}, {kWhite, clear, clear}, BlendMode::Alpha, false},
        {"half clear picture, tint across", {200, 100, 50, 128}, {kRed, kGreen, faintBlue}, BlendMode::Alpha, false},
        {"opaque to clear, added", {200, 100, 50, 255}, {kWhite, clear, clear}, BlendMode::Additive, false},
        {"right half of a picture, tint across", {200, 100, 50, 255}, {kRed, kGreen, faintBlue}, BlendMode::Alpha, true},
    };
    // A right triangle: corner a at the right angle, b along x, c along y.
    const Vec2 a(100, 100), b(500, 100), c(100, 400);
    const Color4B background{40, 80, 160, 255};
    // Just inside each corner, the middle, halfway along the long side, and on the right half.
    const Vec2 points[] = {a + Vec2(3, 3),  b + Vec2(-6, 1),          c + Vec2(1, -6),
                           (a + b + c) / 3, (b + c) / 2 - Vec2(2, 2), Vec2(390, 150)};
    for (const Case& k : cases) {
        Texture2D* picture = solidTexture(k.texel, 64, 8);
        if (k.leftHalfClear) {
            SDL_Surface* surface = picture->getSurface();
            // Clears the left 32 of the 64 columns. The fill replaces the texels, alpha included,
            // and is done before the picture is first drawn.
            const SDL_Rect left{0, 0, 32, 8};
            SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
        }
        // Texture v runs downwards while y runs upwards, so corner a at the bottom has v 1 and
        // corner c at the top has v 0. Texture u equals the share of the way from a to b.
        const RenderVertex vertices[3] = {
            {a, {0, 1}, k.colours[0]}, {b, {1, 1}, k.colours[1]}, {c, {0, 0}, k.colours[2]}};
        const int indices[3] = {0, 1, 2};
        // Both ways of drawing are held to the same computed colour, so a mistake they share would
        // still show.
        for (bool reference : {true, false}) {
            renderer->setReferenceDrawing(reference);
            renderer->beginFrame(background);
            renderer->drawTriangles(picture, vertices, 3, indices, 3, k.blend);
            renderer->endFrame();
            for (const Vec2& p : points) {
                SCOPED_TRACE(std::string(k.what) + (reference ? ", SDL" : ", ours") + " at " + std::to_string(p.x) +
                             ", " + std::to_string(p.y));
                // s and t are the shares of the way from a towards b and c, and the three weights
                // add up to 1. The point (390, 150) has s = 290/400 = 0.725 and t = 50/300 =
                // 0.167, which leaves 0.108 for a.
                const float s = (p.x - a.x) / (b.x - a.x), t = (p.y - a.y) / (c.y - a.y);
                const float weights[3] = {1 - s - t, s, t};
                float tint[4] = {};
                for (int v = 0; v < 3; ++v) {
                    const Color4B& colour = k.colours[v];
                    const float channels[4] = {float(colour.r), float(colour.g), float(colour.b), float(colour.a)};
                    // Colour and alpha are mixed separately, without multiplying one by the other
                    // first. With red, green and faint blue corners, (390, 150) gets a tint of
                    // about (28, 185, 43) with alpha 234.
                    for (int ch = 0; ch < 4; ++ch) tint[ch] += weights[v] * channels[ch];
                }
                // As u equals s, the cleared half of the picture is where s is below 0.5. The
                // point by the middle of the long side has s 0.495 and so falls just inside it.
                const float texelAlpha = k.leftHalfClear && s < 0.5f ? 0 : k.texel.a / 255.f;
                const float alpha = texelAlpha * tint[3] / 255.f;
                const auto expected = [&](uint8_t texel, float by, uint8_t under) {
                    const float source = texel * (by / 255.f) * alpha;
                    return k.blend == BlendMode::Additive ? std::min(255.f, under + source)
                                                          : source + under * (1 - alpha);
                };
                const Color4B pixel = renderer->readDesignPixel(p);
                EXPECT_NEAR(pixel.r, expected(k.texel.r, tint[0], background.r), 3);
                EXPECT_NEAR(pixel.g, expected(k.texel.g, tint[1], background.g), 3);
                EXPECT_NEAR(pixel.b, expected(k.texel.b, tint[2], background.b), 3);
            }
        }
    }
}

TEST_F(NodeDrawingTest, MotionStreakDrawnPastSdlLooksLikeSdlTriangles) {
    // A curving trail of the game's own flame picture, fading along its length, blended over:
    // drawn past SDL it must look like SDL's own drawing.
    MotionStreak* streak = MotionStreak::create(0.5f, 8, 10, Color3B::white(), "ui2/bulletFire.png");
    root->addChild(streak);
    // Neighbouring positions are about 19 points apart, well over the minimum segment of 8. All 25
    // updates take 0.42 s, inside the fade time of 0.5 s, so the whole curve is still there.
    for (int step = 0; step <= 24; ++step) {
        const float angle = float(step) * 0.12f;
        streak->setPosition(400 + 160 * std::cos(angle), 100 + 160 * std::sin(angle));
        streak->update(1.f / 60);
    }
    ASSERT_GT(streak->getPointCount(), 20);
    const Color4B background{40, 80, 160, 255};
    TemporaryDirectory pictures;
    // Draws the same unchanged streak one way or the other and brings it back through a PNG file.
    // The returned pointer frees its surface with SDL_FreeSurface.
    const auto drawing = [&](bool reference) {
        renderer->setReferenceDrawing(reference);
        renderer->setCapturing(true);
        renderer->drawFrame(root, background);
        const std::string path = pictures.path() + (reference ? "reference.png" : "fast.png");
        EXPECT_TRUE(renderer->saveScreenshot(path));
        return std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>(IMG_Load(path.c_str()), SDL_FreeSurface);
    };
    const auto sdl = drawing(true), past = drawing(false);
    ASSERT_TRUE(sdl && past);
    int drawn = 0;
    // readPixel sees the frame drawn last, which is the one past SDL. The window encloses the
    // whole arc, so the count shows that the comparison below is not between two bare backgrounds.
    for (int y = 200; y < 400; ++y)
        for (int x = 200; x < 600; ++x) drawn += renderer->readPixel(x, y) != background;
    EXPECT_GT(drawn, 3000);
    // The comparison is one-sided: it counts pixels of the first picture that find no match in the
    // second. Running it both ways catches parts that are missing as well as parts that are extra.
    EXPECT_EQ(picture_comparison::unmatchedPatchPixels(sdl.get(), past.get()), 0);
    EXPECT_EQ(picture_comparison::unmatchedPatchPixels(past.get(), sdl.get()), 0);
}

TEST_F(NodeDrawingTest, DimmedButtonLooksDarker) {
    Button* button = Button::create();
    button->setContentSize(Size(60, 30));
    button->setStateColors({200, 200, 200});
    button->setPosition(100, 100);
    root->addChild(button);
    EXPECT_EQ(draw(Vec2(100, 100)).r, 200);
    button->setBright(false);
    EXPECT_NEAR(draw(Vec2(100, 100)).r, 100, 2);
    // Brightness is restored first, so that the second darkening can come only from disabling the
    // button.
    button->setBright(true);
    button->setEnabled(false);
    EXPECT_NEAR(draw(Vec2(100, 100)).r, 100, 2);
}

TEST_F(NodeDrawingTest, LabelKeepsItsSizeInPointsOnALargerScreen) {
    Label* small = Label::create("Wave 3/10", "", 20);
    Size atOne = small->getContentSize();
    Director* director = Director::getInstance();
    // 1600 pixels across 800 design points make two pixels per point. The label created next is
    // built at that scale, yet its content size must still be in points.
    director->setFrameSize(Size(1600, 960));
    director->setDesignResolutionSize(800, 480, ResolutionPolicy::FixedWidth);
    Label* large = Label::create("Wave 3/10", "", 20);
    // The Director is shared by the whole process, so the usual frame size is put back before
    // anything else depends on it.
    director->setFrameSize(Size(800, 480));
    director->setDesignResolutionSize(800, 480, ResolutionPolicy::FixedWidth);
    EXPECT_NEAR(large->getContentSize().width, atOne.width, 3);
    EXPECT_NEAR(large->getContentSize().height, atOne.height, 3);
}

TEST_F(NodeDrawingTest, ParticlesDrawWhereTheirPositioningPutsThem) {
    ParticleConfig config;
    config.maxParticles = 1;
    // At 1000 a second, an update of 0.01 s has ten particles due, but the maximum of one holds.
    // With speed 0 and a life of 10 s, that particle stays lit where its positioning puts it.
    config.emissionRate = 1000;
    config.life = 10;
    config.speed = 0;
    config.startSize = 10;
    struct Case {
        ParticleConfig::PositionType type;
        Vec2 litAfterTheMove;
    };
    for (Case c : {Case{ParticleConfig::PositionType::Free, Vec2(100, 100)},
                   Case{ParticleConfig::PositionType::Grouped, Vec2(300, 100)}}) {
        config.positionType = c.type;
        ParticleSystem* system = ParticleSystem::createWithConfig(config);
        system->setPosition(100, 100);
        root->addChild(system);
        // The particle is born while the system is at (100, 100). After the move a Free one stays
        // behind, while a Grouped one goes along to (300, 100).
        system->update(0.01f);
        system->setPosition(300, 100);
        renderer->drawFrame(root);
        EXPECT_EQ(renderer->readDesignPixel(c.litAfterTheMove), kWhite);
        // Taken out so that its particle cannot light a pixel in the next case.
        system->removeFromParent();
    }
}

TEST(HeadlessBinary, WritesAScreenshotOfTheTestCard) {
    // Folders of its own, as other builds' test runs may share the machine. The game opens a
    // battle now: its saves go to a scratch directory, not the player's.
    TemporaryDirectory shots, saves;
    std::string path = shots.path() + "test_card.png";
    std::string command = std::string(HORDEFIRE_BINARY) + " --headless --frames 30 --save-dir " + saves.path() +
                          " --screenshot " + path;
    // Runs the real program through the shell and waits for it; a result of 0 means that it exited
    // successfully.
    ASSERT_EQ(std::system(command.c_str()), 0);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 800);
    EXPECT_EQ(loaded->h, 480);
    SDL_FreeSurface(loaded);
}
