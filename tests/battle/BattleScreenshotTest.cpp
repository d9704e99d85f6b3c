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

#include "battle/GameSceneFixture.h"
#include "combat/Hero.h"
#include "engine/PictureComparison.h"
#include "engine/Renderer.h"

// Fixed battle scenes drawn twice, once the way SDL draws everything itself (every quad handed
// over, rotated sprites turned by SDL) and once the fast way (off-screen quads skipped, turned
// sprites drawn straight into the target): the two pictures must agree to the eye.
class BattleScreenshotTest : public GameSceneFixture {
protected:
    // A survive battle with a crowd of every walking kind around the hero, some already dead on
    // the floor (bodies and blood prints), seen from the hero's place on the map.
    void setUpCrowd(Vec2 heroAt) {
        srand48(5);
        ASSERT_NE(openBattle(GameWorld::kModeSurvive), nullptr);
        GameWorld* world = GameScene::running()->getWorld();
        world->getHero()->setPosition(heroAt);
        static const int kinds[] = {1, 2, 4, 8, 9};
        for (int i = 0; i < 60; ++i) {
            const float angle = float(i) * 0.61f, distance = 60 + float(i % 12) * 35;
            const Vec2 at = heroAt + Vec2(std::cos(angle), std::sin(angle)) * distance;
            GameBot* enemy = world->createEnemyByID(kinds[i % 5], at, false);
            ASSERT_NE(enemy, nullptr);
            enemy->initHeading(Vec2(std::cos(angle * 3), std::sin(angle * 3)));
        }
        for (int i = 0; i < 12; ++i) {
            const Vec2 at = heroAt + Vec2(float(i % 4) * 90 - 135, float(i / 4) * 80 - 80);
            world->addZombieDeathAnimation(at, 1, float(i) * 31, Color3B::white());
        }
        // Bodies fall, prints land; nobody moves much in a third of a second.
        stepSeconds(0.3f);
    }

    SDL_Surface* draw(Renderer& renderer, bool reference) {
        renderer.setReferenceDrawing(reference);
        renderer.setCapturing(true);
        renderer.drawFrame(Director::getInstance()->getRunningScene());
        const std::string path = saveDir.path() + (reference ? "reference.png" : "fast.png");
        EXPECT_TRUE(renderer.saveScreenshot(path));
        return IMG_Load(path.c_str());
    }

};

TEST_F(BattleScreenshotTest, FastDrawingLooksLikeSdlDrawingEverything) {
    struct Case {
        const char* what;
        Vec2 heroAt;
        int width, height;
        float scale;
        Vec2 offset;
    };
    // The middle of the map, and a corner where much of the crowd lies beyond the screen; at the
    // design size and scaled up in a letterboxed window.
    const Case cases[] = {
        {"middle of the map", Vec2(1000, 700), 800, 480, 1, Vec2()},
        {"map corner", Vec2(120, 120), 800, 480, 1, Vec2()},
        {"scaled and letterboxed", Vec2(1000, 700), 1400, 720, 1.5f, Vec2(100, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setUpCrowd(c.heroAt);
        std::unique_ptr<Renderer> renderer(Renderer::createOffscreen(c.width, c.height));
        ASSERT_NE(renderer, nullptr);
        renderer->setViewport(Size(800, 480), c.scale, c.offset);
        SDL_Surface* reference = draw(*renderer, true);
        SDL_Surface* fast = draw(*renderer, false);
        ASSERT_NE(reference, nullptr);
        ASSERT_NE(fast, nullptr);
        EXPECT_LT(picture_comparison::unmatchedPatchShare(reference, fast), 0.0005);
        EXPECT_LT(picture_comparison::unmatchedPatchShare(fast, reference), 0.0005);
        SDL_FreeSurface(reference);
        SDL_FreeSurface(fast);
        Director::getInstance()->reset();
        AutoreleasePool::getInstance()->clear();
    }
}

// Drawn every frame while the crowd walks in, shoots are fired and bodies fall, the floor kept from
// frame to frame under what moved: the last frame is the one a fresh renderer draws whole.
TEST_F(BattleScreenshotTest, ABattleDrawnEveryFrameOverItsKeptFloorIsTheOneDrawnWhole) {
    setUpCrowd(Vec2(1000, 700));
    GameScene::running()->getWorld()->onStartAutoShoot();
    std::unique_ptr<Renderer> everyFrame(Renderer::createOffscreen(800, 480));
    ASSERT_NE(everyFrame, nullptr);
    for (int frame = 0; frame < 90; ++frame) {
        stepFrames(1);
        everyFrame->drawFrame(Director::getInstance()->getRunningScene());
    }
    std::unique_ptr<Renderer> fresh(Renderer::createOffscreen(800, 480));
    ASSERT_NE(fresh, nullptr);
    SDL_Surface* kept = draw(*everyFrame, false);
    SDL_Surface* whole = draw(*fresh, false);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(std::memcmp(kept->pixels, whole->pixels, size_t(kept->pitch) * kept->h), 0);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(whole);
}
