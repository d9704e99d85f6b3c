#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/HeadlessBattleFixture.h"
#include "engine/SpriteBatchNode.h"

using HeadlessBattleTest = HeadlessBattleFixture;

namespace {

constexpr int kShotgun = 40;

// What a battle left behind: every count that pools and lists could let grow.
struct Footprint {
    size_t rootChildren, enemiesAndPools, prints, idlePrints, props, bag, floatGold, hitSprites, printSprites;
};

Footprint footprintOf(GameWorld* world) {
    Footprint f{};
    f.rootChildren = world->getRootNode()->getChildrenCount();
    f.enemiesAndPools = world->getEnemies().size();
    for (const auto& pool : world->getEnemyPools()) {
        f.enemiesAndPools += pool.second.size();
    }
    f.prints = world->getPrints().size();
    for (const auto& pool : world->getPrintPools()) {
        f.idlePrints += pool.second.size();
    }
    f.props = world->getProps().size();
    f.bag = world->getPropBag().size();
    f.floatGold = world->getFloatGoldPool().size();
    f.hitSprites = world->getHitBatchNode()->getChildrenCount();
    f.printSprites = world->getPrintsBatchNode()->getChildrenCount();
    return f;
}

// A fingerprint of where a battle stands, to compare two runs.
std::string stateOf(HeadlessBattle& battle) {
    char text[128];
    double x = 0, y = 0;
    for (GameBot* enemy : battle.getEnemies()) {
        x += enemy->getPosition().x;
        y += enemy->getPosition().y;
    }
    std::snprintf(text, sizeof text, "%zu enemies at %.3f %.3f, %d kills, hero hp %d", battle.getEnemies().size(), x, y,
                  battle.getKills(), battle.getHero()->getHp());
    return text;
}

}  // namespace

TEST_F(HeadlessBattleTest, TheSameSeedPlaysTheSameBattle) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        ASSERT_NE(begin(GameWorld::kModeSurvive, 1, 1, 4242), nullptr);
        for (int frame = 0; frame < HeadlessBattle::framesIn(40); ++frame) {
            battle->fireAtNearestEnemy();
            battle->stepFrames(1);
        }
        EXPECT_GT(battle->getEnemies().size(), 0u);
        if (run == 0) {
            first = stateOf(*battle);
        } else {
            EXPECT_EQ(stateOf(*battle), first);
        }
        battle.reset();
    }
}

TEST_F(HeadlessBattleTest, TheClockAndTheOutcomeFollowTheBattle) {
    ASSERT_NE(begin(GameWorld::kModeTD), nullptr);
    battle->stepSeconds(2);
    EXPECT_NEAR(battle->getBattleClock(), 2, 2 * HeadlessBattle::kFrameSeconds);
    EXPECT_EQ(battle->getOutcome(), HeadlessBattle::Outcome::Running);
    battleWorld()->setTDTime(0.01f);
    battle->stepFrames(2);
    EXPECT_EQ(battle->getOutcome(), HeadlessBattle::Outcome::TimeUp);
}

TEST_F(HeadlessBattleTest, TheHeroMovesAndFiresAsTold) {
    ASSERT_NE(begin(GameWorld::kModeCampaign, 1, 1, 1), nullptr);
    const Vec2 start = hero()->getPosition();
    battle->moveHero(Vec2(1, 0));
    battle->stepSeconds(1);
    EXPECT_GT(hero()->getPosition().x, start.x + 20);
    battle->standStill();
    const Vec2 stopped = hero()->getPosition();
    battle->stepSeconds(0.5f);
    EXPECT_EQ(hero()->getPosition(), stopped);
    battle->fireAt(Vec2(0, 1));
    EXPECT_TRUE(hero()->getShooting());
    battle->stopFiring();
    EXPECT_FALSE(hero()->getShooting());
}

TEST_F(HeadlessBattleTest, ALongSurviveRunGrowsNoPoolOrList) {
    ASSERT_NE(begin(GameWorld::kModeSurvive, 1, 1, 99, kShotgun), nullptr);
    GameWorld* w = battleWorld();
    const auto play = [&](float seconds) {
        for (int frame = 0; frame < HeadlessBattle::framesIn(seconds); ++frame) {
            hero()->setUnhurtPeriodTime();
            battle->fireAtNearestEnemy();
            battle->stepFrames(1);
            // Churn: the whole field falls every few seconds, bosses included.
            if (frame % 180 == 179) {
                killAll();
            }
        }
    };
    // Ten minutes bring every boss and the fastest spawn interval; from then on the battle is as hard
    // as it gets, and five more minutes must not need more objects.
    play(600);
    EXPECT_FLOAT_EQ(w->getSpawnInterval(), 0.3f);
    const Footprint middle = footprintOf(w);
    const int killsAtMiddle = battle->getKills();
    play(300);
    const Footprint end = footprintOf(w);
    EXPECT_GT(battle->getKills(), killsAtMiddle + 100);

    const size_t kills = static_cast<size_t>(battle->getKills() - killsAtMiddle);
    const auto bounded = [](size_t later, size_t earlier) { return later <= earlier + earlier / 10 + 12; };
    // The root node also holds pools of other parts that a rare event fills late (a ring of 20 shots
    // from the first pickup of its kind); a leak per spawn or kill would add hundreds.
    EXPECT_LE(end.rootChildren, middle.rootChildren + middle.rootChildren / 5 + 50)
        << end.rootChildren << " vs " << middle.rootChildren;
    EXPECT_TRUE(bounded(end.enemiesAndPools, middle.enemiesAndPools))
        << end.enemiesAndPools << " vs " << middle.enemiesAndPools;
    EXPECT_TRUE(bounded(end.hitSprites, middle.hitSprites)) << end.hitSprites << " vs " << middle.hitSprites;
    // Every kill leaves at least four prints (three splashes and a body); reused sprites grow only
    // when a bigger burst of kills than any before needs more at once (a bomb).
    const size_t printsMade = 4 * kills;
    const size_t printsGrowth = (end.idlePrints + end.prints) - std::min(end.idlePrints + end.prints,
                                                                          middle.idlePrints + middle.prints);
    EXPECT_LT(printsGrowth, printsMade / 4) << printsGrowth << " new of " << printsMade;
    EXPECT_LE(end.printSprites, middle.printSprites + printsMade / 4);
    EXPECT_LE(end.prints, 100u);
    EXPECT_LE(end.bag, 70u);
    EXPECT_LE(end.floatGold, 50u);
    EXPECT_LE(end.props, 200u);
}
