#include <gtest/gtest.h>

#include <cstdlib>

#include "battle/GameSceneFixture.h"
#include "battle/GameWorld.h"
#include "combat/Hero.h"

namespace {

constexpr int kMedkitItem = 3;
constexpr int kMedkitReward = 4;
constexpr int kWinOutcome = 1;
constexpr int kGoldenGatlingReward = 10;
constexpr int kUnlimitedAmmoReward = 12;
constexpr int kGoldenGatling = 69;

// The battle screen played by its autopilot, with a new player's profile and pistol.
class AutopilotTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        GameScene::setAutopilotEnabled(true);
    }
    void TearDown() override {
        GameScene::setAutopilotEnabled(false);
        GameSceneFixture::TearDown();
    }

    GameScene* openSeeded(long seed, int mode, int season, int level) {
        srand48(seed);
        return openBattle(mode, season, level);
    }

    static Hero* hero() { return GameScene::running()->getWorld()->getHero(); }
    static bool heroAlive() { return hero()->getHp() > 0; }

    // Hits the hero down to the given share of its maximum HP.
    void hurtTo(float hpRate) {
        damage = static_cast<float>(hero()->getHp()) - hpRate * static_cast<float>(hero()->getHeroData().getMaxHp());
        MessageDispatcher::Instance()->DispatchMsg(0, 0, hero()->getID(), Msg_Hit, &damage);
    }
};

TEST_F(AutopilotTest, WinsTheFirstLevel) {
    for (long seed : {1, 2, 3}) {
        results.clear();
        ASSERT_NE(openSeeded(seed, GameWorld::kModeCampaign, 1, 1), nullptr);
        for (int second = 0; second < 240 && results.empty(); ++second) stepSeconds(1);
        ASSERT_EQ(results.size(), 1u) << "seed " << seed;
        EXPECT_EQ(results[0], kWinOutcome) << "seed " << seed;
        EXPECT_GT(DataCenter::getInstance()->battleTime, 60) << "seed " << seed;  // every wave was fought
        Director::getInstance()->reset();
    }
}

// With the pistol the hero used to fall in survive mode after 53, 95, 294 and 140 s (seeds 1 to 4 of
// the game binary); circling the map it lives the whole ten minutes measured on each of seeds 1 to 8.
// Four minutes is asked here, and every step of the way the hero stays on the map.
TEST_F(AutopilotTest, OutlivesASurviveCrowdWithThePistolWithoutLeavingTheMap) {
    constexpr float kSeconds = 240;
    for (long seed : {1, 2, 3, 4}) {
        ASSERT_NE(openSeeded(seed, GameWorld::kModeSurvive, 1, 1), nullptr);
        const Size map = GameScene::running()->getWorld()->getMapSize();
        float lived = 0;
        for (; lived < kSeconds && heroAlive(); lived += 0.25f) {
            stepSeconds(0.25f);
            Vec2 at = hero()->getPosition();
            ASSERT_TRUE(at.x >= 0 && at.x <= map.width && at.y >= 0 && at.y <= map.height)
                << "seed " << seed << " at " << at.x << "," << at.y << " after " << lived << " s";
        }
        EXPECT_GE(lived, kSeconds) << "seed " << seed;
        Director::getInstance()->reset();
    }
}

// A kit heals 300 of the hero's 600 HP: it waits until all of that is missing.
TEST_F(AutopilotTest, UsesAMedicalKitOnceAllItHealsIsMissing) {
    struct Case {
        float hpRate;
        bool used;
    };
    for (const Case& c : {Case{0.6f, false}, Case{0.52f, false}, Case{0.45f, true}}) {
        quietLevel(1, 2);
        DataCenter::getInstance()->giveItemByReward(kMedkitReward, 2);
        const int kits = DataCenter::getInstance()->getOwnItems(kMedkitItem);
        ASSERT_NE(openBattle(GameWorld::kModeCampaign, 1, 2), nullptr);
        stepSeconds(5);  // help pages and guides answered
        hurtTo(c.hpRate);
        const int hurtHp = hero()->getHp();
        stepSeconds(1);
        EXPECT_EQ(DataCenter::getInstance()->getOwnItems(kMedkitItem), c.used ? kits - 1 : kits) << c.hpRate;
        EXPECT_EQ(hero()->getHp() > hurtHp, c.used) << c.hpRate;
        Director::getInstance()->reset();
    }
}

// With the Golden Gatling and unlimited ammunition these levels used to run on at 100 % progress:
// in 1-5 the hero kept firing the spent trial gun, in 6-6 it kept shooting the bosses' brood instead
// of the bosses. Each must now end, won or lost, inside twenty minutes.
TEST_F(AutopilotTest, EndsLevelsThatUsedToStallWithAStrongGun) {
    struct Case {
        int season;
        int level;
    };
    for (const Case& c : {Case{1, 5}, Case{6, 6}}) {
        results.clear();
        DataCenter* data = DataCenter::getInstance();
        data->giveItemByReward(kGoldenGatlingReward, 1);
        data->giveItemByReward(kUnlimitedAmmoReward, 1);
        ASSERT_TRUE(data->isArmedGun(kGoldenGatling) || data->armGun(kGoldenGatling));
        ASSERT_NE(openSeeded(1, GameWorld::kModeCampaign, c.season, c.level), nullptr);
        while (results.empty() && data->battleTime < 20 * 60) stepSeconds(1);
        EXPECT_EQ(results.size(), 1u) << c.season << "-" << c.level << " at " << data->battleTime << " s";
        Director::getInstance()->reset();
    }
}

}  // namespace
