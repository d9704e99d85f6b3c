/*
 * Loads sprite atlases, written as property-list text beside a generated PNG, and checks the
 * frames and textures that end up in the two shared caches. The helper functions assemble the
 * atlas text, and the fixture supplies a 64 by 32 image under a temporary search path. Loading an
 * atlas resolves its image, caches the texture and registers named frames that point into it. As
 * the caches outlive a test, the fixture empties them afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TemporaryDirectory.h"
#include "engine/TextureCache.h"

namespace {

// The text is joined without XML escaping, so names must not contain characters such as & or <.
// The fields argument is already markup.
std::string frameEntry(const std::string& name, const std::string& fields) {
    return "<key>" + name + "</key><dict>" + fields + "</dict>";
}

std::string rectFields(int x, int y, int width, int height) {
    return "<key>x</key><integer>" + std::to_string(x) + "</integer><key>y</key><integer>" + std::to_string(y) +
           "</integer><key>width</key><integer>" + std::to_string(width) + "</integer><key>height</key><integer>" +
           std::to_string(height) + "</integer>";
}

std::string atlas(const std::string& texture, const std::string& frames) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>texture</key><string>" +
           texture + "</string><key>frames</key><dict>" + frames + "</dict></dict></plist>";
}

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({resources.path()});
        writePng("plists/zombie.png", 64, 32);
    }
    // No frame loop runs in these tests, so the autorelease pool has to be emptied by hand. Doing
    // it after both caches are cleared lets go of objects that only the pool still holds, and
    // keeps them from reaching the next test.
    void TearDown() override {
        cache->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::getInstance()->clear();  // as the frame loop does after every frame
        FileUtils::getInstance()->setSearchPaths(savedPaths_);
    }

    void writePng(const std::string& name, int width, int height) {
        // Writing an empty file first creates the parent folders, which IMG_SavePNG does not do;
        // the image then replaces that file.
        resources.write(name, "");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
        ASSERT_EQ(IMG_SavePNG(surface, (resources.path() + name).c_str()), 0);
        SDL_FreeSurface(surface);
    }

    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    TemporaryDirectory resources;
    std::vector<std::string> savedPaths_;
};

}  // namespace

TEST_F(SpriteFrameCacheTest, AtlasRegistersEveryFrameOfTheImageBesideIt) {
    // The second frame ends at x = 32 + 32 = 64, exactly the image width, so touching the edge is
    // allowed. It also gives only anchorX and carries an unknown key: the first must leave anchorY
    // at 0.5, the second must not stop the load.
    resources.write("plists/zombie.plist",
                    atlas("zombie.png", frameEntry("zombie_walk0001.png", rectFields(0, 0, 32, 32)) +
                                            frameEntry("zombie_walk0002.png",
                                                       rectFields(32, 0, 32, 32) +
                                                           "<key>anchorX</key><real>0.25</real><key>ignored</key>"
                                                           "<string>extra</string>")));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("plists/zombie.plist"));

    SpriteFrame* second = cache->getSpriteFrameByName("zombie_walk0002.png");
    EXPECT_FALSE(second->isPlaceholder());
    EXPECT_EQ(second->getRect(), Rect(32, 0, 32, 32));
    EXPECT_EQ(second->getOriginalSize().width, 32);
    EXPECT_FLOAT_EQ(second->getAnchorHint().x, 0.25f);
    EXPECT_FLOAT_EQ(second->getAnchorHint().y, 0.5f);
    EXPECT_EQ(second->getTexture()->getPixelsWide(), 64);
    // Frames of one atlas share a single texture object, which the texture cache holds under the
    // image's path relative to the search path.
    EXPECT_EQ(second->getTexture(), cache->getSpriteFrameByName("zombie_walk0001.png")->getTexture());
    EXPECT_EQ(second->getTexture(), TextureCache::getInstance()->getTextureForKey("plists/zombie.png"));
}

TEST_F(SpriteFrameCacheTest, LaterAtlasReplacesAFrameOfTheSameName) {
    resources.write("plists/a.plist", atlas("zombie.png", frameEntry("shared.png", rectFields(0, 0, 8, 8))));
    resources.write("plists/b.plist", atlas("zombie.png", frameEntry("shared.png", rectFields(8, 8, 16, 16))));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("plists/a.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("plists/b.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("shared.png")->getRect(), Rect(8, 8, 16, 16));
}

// Loading is all or nothing. Several cases place a valid good.png before a broken entry, so a
// loader that registered frames while still reading would leave good.png behind. In the outside
// case the right edge is 60 + 8 = 68, past the width of 64; the empty frame has width 0.
TEST_F(SpriteFrameCacheTest, MalformedAtlasRegistersNothing) {
    const std::pair<const char*, std::string> cases[] = {
        {"not a plist", "garbage"},
        {"no texture", "<plist><dict><key>frames</key><dict/></dict></plist>"},
        {"missing image", atlas("nowhere.png", frameEntry("good.png", rectFields(0, 0, 8, 8)))},
        {"missing height", atlas("zombie.png", frameEntry("good.png", rectFields(0, 0, 8, 8)) +
                                                  frameEntry("bad.png", "<key>x</key><integer>0</integer>"))},
        {"text for a number",
         atlas("zombie.png", frameEntry("good.png", rectFields(0, 0, 8, 8)) +
                                 frameEntry("bad.png", "<key>x</key><string>0</string><key>y</key><integer>0</integer>"
                                                       "<key>width</key><integer>8</integer><key>height</key>"
                                                       "<integer>8</integer>"))},
        {"outside the image", atlas("zombie.png", frameEntry("good.png", rectFields(0, 0, 8, 8)) +
                                                      frameEntry("bad.png", rectFields(60, 0, 8, 8)))},
        {"empty frame", atlas("zombie.png", frameEntry("good.png", rectFields(0, 0, 0, 8)))},
    };
    for (const auto& [what, text] : cases) {
        // Each pass overwrites the same file, so an atlas that failed before must not influence
        // the next attempt under that name.
        resources.write("plists/bad.plist", text);
        EXPECT_FALSE(cache->addSpriteFramesWithFile("plists/bad.plist")) << what;
        EXPECT_FALSE(cache->hasSpriteFrame("good.png")) << what;
    }
    EXPECT_FALSE(cache->addSpriteFramesWithFile("plists/none.plist"));
}

TEST_F(SpriteFrameCacheTest, TextureCacheDecodesAFileOnceWhateverItIsCalled) {
    TextureCache* textures = TextureCache::getInstance();
    Texture2D* byName = textures->addImage("plists/zombie.png");
    ASSERT_NE(byName, nullptr);
    // The absolute path and the search-path name lead to the same file, so both must return the
    // same object and leave one cache entry.
    EXPECT_EQ(textures->addImage(resources.path() + "plists/zombie.png"), byName);
    EXPECT_EQ(textures->getTextureCount(), 1u);
    // A file that exists but cannot be decoded gives null, just like one that is absent.
    resources.write("plists/broken.png", "not a png");
    EXPECT_EQ(textures->addImage("plists/broken.png"), nullptr);
    EXPECT_EQ(textures->addImage("plists/absent.png"), nullptr);
    textures->removeTextureForKey("plists/zombie.png");
    EXPECT_EQ(textures->getTextureForKey("plists/zombie.png"), nullptr);
}
