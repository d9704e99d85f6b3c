/*
 * Checks how the guide map turns the bots around the hero into dots. Each test starts a survive
 * battle with a map attached to the scene, and place() adds enemies at offsets from the hero. A
 * test then either calls Update() directly or lets frames run so that the map refreshes itself,
 * and counts the visible dots.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleFixture.h"
#include "battle/GuideMap.h"
#include "battle/TestBot.h"
#include "engine/Sprite.h"

class GuideMapTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ASSERT_NE(startBattle(GameWorld::kModeSurvive), nullptr);
        guide = GuideMap::create();
        guide->setGameWorld(world);
        scene->addChild(guide, 5);
        heroAt = world->getHero()->getPosition();
    }

    void TearDown() override {
        // Works on the world's grid, so it must come before the base teardown. A test that removes
        // a bot itself must also drop it from placed.
        for (GameBot* bot : placed) {
            world->getGrid()->removeEntity(bot);
        }
        BattleFixture::TearDown();
    }

    // The bot goes into both the node tree and the grid. Offsets count from where the hero stood
    // in SetUp().
    void place(const Vec2& offset, int enemyId = 1) {
        TestBot* bot = TestBot::create(world, {.enemyId = enemyId});
        bot->setPosition(heroAt + offset);
        world->getRootNode()->addChild(bot);
        world->getGrid()->AddEntity(bot);
        placed.push_back(bot);
    }

    static int visibleDots(const std::vector<Sprite*>& dots) {
        int count = 0;
        for (const Sprite* dot : dots) {
            count += dot->isVisible();
        }
        return count;
    }

    GuideMap* guide = nullptr;
    Vec2 heroAt;
    std::vector<GameBot*> placed;
};

TEST_F(GuideMapTest, EnemiesWithinSixHundredPointsShowTenTimesCloser) {
    // 500 is inside the limit of 600 and lands at 500 / 10 = 50 on the map; 700 is outside.
    place(Vec2(500, 0));
    place(Vec2(700, 0));
    guide->Update(0.1f);
    ASSERT_EQ(visibleDots(guide->getEnemyDots()), 1);
    const Sprite* dot = guide->getEnemyDots()[0];
    EXPECT_NEAR(dot->getPositionX(), 50.0f, 1e-3f);
    EXPECT_NEAR(dot->getPositionY(), 0.0f, 1e-3f);
}

TEST_F(GuideMapTest, OnlyFiftyEnemiesAndTwentySpawnersGetDots) {
    for (int i = 0; i < 60; ++i) {
        // x runs from -150 to 145, well within range, so the cap alone can hide dots.
        place(Vec2(static_cast<float>(i * 5 - 150), 30));
    }
    for (int i = 0; i < 25; ++i) {
        // 13 bots get id 20 and 12 get id 30, so 20 dots are reached only if both ids count as
        // spawners.
        place(Vec2(static_cast<float>(i * 5 - 60), -40), i % 2 == 0 ? 20 : 30);
    }
    guide->Update(0.1f);
    EXPECT_EQ(visibleDots(guide->getEnemyDots()), 50);
    EXPECT_EQ(visibleDots(guide->getSpawnerDots()), 20);
}

TEST_F(GuideMapTest, TheDotsFollowOnTheirOwnEveryTenthOfASecond) {
    place(Vec2(100, 100));
    stepSeconds(0.15f);
    EXPECT_EQ(visibleDots(guide->getEnemyDots()), 1);
    placed.back()->setVisible(false);
    world->getGrid()->removeEntity(placed.back());
    placed.pop_back();
    stepSeconds(0.15f);
    EXPECT_EQ(visibleDots(guide->getEnemyDots()), 0);
}

TEST_F(GuideMapTest, TheHeroIsNotADot) {
    guide->Update(0.1f);
    EXPECT_EQ(visibleDots(guide->getEnemyDots()), 0);
    EXPECT_EQ(visibleDots(guide->getSpawnerDots()), 0);
}

TEST_F(GuideMapTest, ThePlayerDotPointsWhereTheHeroHeads) {
    world->getHero()->setHeading(Vec2(1, 0));
    guide->Update(0.1f);
    EXPECT_FLOAT_EQ(guide->getPlayerDot()->getRotation(), 90.0f);
}
