/*
 * Checks what deaths and hits leave behind in a battle: gold, power-ups, progress, blood prints,
 * bodies and short effects. Most tests report deaths to the world directly with chosen gold, drop
 * rate and enemy id instead of fighting, then step the headless clock and look at the world's
 * lists. Changed configuration has to be in place, and read again, before the battle begins.
 * Sprites are pooled, so several tests count children or compare pointers to prove reuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/EffectSprite.h"
#include "battle/FloatGold.h"
#include "battle/HeadlessBattleFixture.h"
#include "battle/Prop.h"
#include "combat/GameProjectile.h"
#include "profile/DataCenter.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

namespace {

// The shipped configuration table with some values replaced.
std::string configsWith(const std::vector<std::pair<std::string, std::string>>& values) {
    std::string text = FileUtils::getInstance()->getDataFromFile("data/Configs.xml");
    for (const auto& [key, value] : values) {
        // The search text runs up to the opening quote of the value, so only what stands before
        // the closing quote is replaced. A key that is not found in exactly this form leaves the
        // text unchanged.
        const std::string field = "id=\"" + key + "\" value=\"";
        const size_t at = text.find(field);
        if (at != std::string::npos) {
            const size_t start = at + field.size();
            text.replace(start, text.find('"', start) - start, value);
        }
    }
    return text;
}

// Keeps the order of the props, so coin values can be compared in the order the coins were
// dropped.
std::vector<Prop*> goldOf(const std::vector<Prop*>& props) {
    std::vector<Prop*> gold;
    std::copy_if(props.begin(), props.end(), std::back_inserter(gold),
                 [](Prop* prop) { return prop->getKind() == Prop::Gold; });
    return gold;
}

// Ids with no chance of a bag drop (grave spawners) and with a certain one (bosses).
constexpr int kNeverDrops = 20;
constexpr int kAlwaysDrops = 45;
// Index into the hero's items; the tests set the entry to 0 or 1 before the battle begins.
constexpr int kFullscreenItem = 4;

}  // namespace

using DropsTest = HeadlessBattleFixture;

// Coins are worth at least 10 while the gold lasts, and there are at most five. So 23 gives 10, 10
// and a rest of 3, and 7 gives a single coin. For 120, coins of 10 would need twelve pieces, so
// five coins of 24 are made instead.
TEST_F(DropsTest, GoldIsSplitIntoCoinsAndScatteredAroundTheBody) {
    overrideResource("data/Configs.xml", configsWith({{"fallGoldMinValue", "10"}, {"fallGoldMaxNum", "5"}}));
    // Reads the tables again; the override alone would not reach values already loaded.
    DataCenter::getInstance()->initGunData();
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    struct Case {
        int fallGold;
        std::vector<int> coins;
        float half;
    };
    // The coins land in a square around this point. Its half side grows with their number: 15 for
    // one coin, 16 for three, 17 for five.
    const Vec2 body(500, 500);
    for (const Case& c : {Case{23, {10, 10, 3}, 16}, Case{120, {24, 24, 24, 24, 24}, 17}, Case{50, {10, 10, 10, 10, 10}, 17},
                          Case{7, {7}, 15}}) {
        SCOPED_TRACE(c.fallGold);
        // Coins of earlier cases stay on the floor, so only props beyond this count belong to the
        // current death.
        const size_t before = w->getProps().size();
        w->enemyDeath(body, hero()->getID(), c.fallGold, 1.0f, 0, 10, kNeverDrops);
        std::vector<Prop*> fresh(w->getProps().begin() + static_cast<std::ptrdiff_t>(before), w->getProps().end());
        std::vector<int> coins;
        for (Prop* coin : goldOf(fresh)) {
            coins.push_back(coin->getValue());
            EXPECT_FLOAT_EQ(coin->getPropScale(), 0.8f);
            EXPECT_LT(std::abs(coin->getPosition().x - body.x), c.half + 1e-3f);
            EXPECT_LT(std::abs(coin->getPosition().y - body.y), c.half + 1e-3f);
        }
        EXPECT_EQ(coins, c.coins);
    }
}

TEST_F(DropsTest, NoGoldWhenTheDropRateFails) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    // The fourth argument is the gold drop rate: 0 rules gold out even though 100 is on offer,
    // while the other tests pass 1 to make it certain.
    w->enemyDeath(Vec2(500, 500), hero()->getID(), 100, 0.0f, 0, 10, kNeverDrops);
    EXPECT_TRUE(goldOf(w->getProps()).empty());
}

TEST_F(DropsTest, TheBagIsRefilledEveryFallItemNumDeaths) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    // The first death fills the bag with one of each kind, and the next refill comes fallItemNum
    // deaths later. With a value of 3, deaths 2 and 3 add nothing and death 4 brings the bag from
    // 7 to 14.
    const int every = w->getLevel().fallItemNum;
    ASSERT_GT(every, 1);
    EXPECT_TRUE(w->getPropBag().empty());
    w->enemyDeath(Vec2(500, 500), hero()->getID(), 0, 0, 0, 10, kNeverDrops);
    EXPECT_EQ(w->getPropBag(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // Starts at 1 because the first death is already counted, so the loop ends after exactly
    // fallItemNum deaths.
    for (int i = 1; i < every; ++i) {
        w->enemyDeath(Vec2(500, 500), hero()->getID(), 0, 0, 0, 10, kNeverDrops);
    }
    EXPECT_EQ(w->getPropBag().size(), 7u);
    w->enemyDeath(Vec2(500, 500), hero()->getID(), 0, 0, 0, 10, kNeverDrops);
    EXPECT_EQ(w->getPropBag().size(), 14u);
    EXPECT_EQ(w->getKillCounter(), every + 1);
}

TEST_F(DropsTest, ABagDropBlocksTheNextOneForTheFallItemInterval) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    const float interval = DataCenter::getInstance()->getConfigFloat("fallItemInterval");
    ASSERT_GT(interval, 1);
    w->enemyDeath(Vec2(500, 500), hero()->getID(), 0, 0, 0, 10, kAlwaysDrops);
    // An assertion, since the first prop is read below.
    ASSERT_EQ(w->getProps().size(), 1u);
    // The death first fills the bag with seven kinds, then draws one of them, which leaves six.
    EXPECT_EQ(w->getPropBag().size(), 6u);
    EXPECT_FLOAT_EQ(w->getFallItemTimer(), interval);
    const int kind = w->getProps()[0]->getKind();
    EXPECT_GE(kind, 0);
    EXPECT_LE(kind, 6);

    w->enemyDeath(Vec2(500, 500), hero()->getID(), 0, 0, 0, 10, kAlwaysDrops);
    // Still six: inside the interval even a certain drop draws nothing from the bag.
    EXPECT_EQ(w->getPropBag().size(), 6u);
    // The extra tenth of a second makes sure the timer has run out despite frame rounding.
    battle->stepSeconds(interval + 0.1f);
    w->enemyDeath(Vec2(500, 500), hero()->getID(), 0, 0, 0, 10, kAlwaysDrops);
    EXPECT_EQ(w->getPropBag().size(), 5u);

    // The timer stands still while the battle is paused.
    const float left = w->getFallItemTimer();
    w->pauseGame();
    battle->stepSeconds(1);
    EXPECT_FLOAT_EQ(w->getFallItemTimer(), left);
    w->resumeGame();
}

TEST_F(DropsTest, ProgressRisesWithEachCountedDeathAndTheLastReachesAHundred) {
    // The wave holds four enemies, so each counted death adds a quarter.
    overrideResource("data/1_1.xml", waveFile({{1, 100000, 1, 4}}));
    GameWorld* w = begin(GameWorld::kModeCampaign);
    ASSERT_NE(w, nullptr);
    const float expected[] = {25, 50, 75, 100};
    for (float progress : expected) {
        w->enemyDeath(Vec2(500, 500), hero()->getID(), 0, 0, 0, 10, kNeverDrops);
        EXPECT_NEAR(w->getProgress(), progress, 1e-3f);
        // The battle's own progress has to follow the world's value.
        EXPECT_NEAR(battle->getProgress(), progress, 1e-3f);
    }
    // One death more than the level has enemies must not push progress past 100.
    w->enemyDeath(Vec2(500, 500), hero()->getID(), 0, 0, 0, 10, kNeverDrops);
    EXPECT_FLOAT_EQ(w->getProgress(), 100);
}

TEST_F(DropsTest, GoldNearTheHeroFliesToItAndIsPaidOut) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    DataCenter* profile = DataCenter::getInstance();
    const int gold = profile->getGold();
    // The distance at which a coin starts flying, measured from the hero's centre. This test
    // places the coin one point inside it, the next test one point outside.
    const float reach = hero()->getBoundingRadius() + 3 + 60;
    w->enemyDeath(hero()->getPosition() + Vec2(reach - 1, 0), hero()->getID(), 1, 1.0f, 0, 10, kNeverDrops);
    ASSERT_EQ(w->getProps().size(), 1u);
    Prop* coin = w->getProps()[0];
    // The coin landed within 15 points of the body: move it to exactly reach - 1.
    coin->setPosition(hero()->getPosition() + Vec2(reach - 1, 0));
    battle->stepSeconds(0.15f);
    EXPECT_TRUE(coin->isFlying());
    // Waits for the coin to arrive, for at most two seconds of battle time; the payout happens on
    // arrival, not at take-off.
    ASSERT_TRUE(battle->runUntil([&] { return w->getProps().empty(); }, 2));
    EXPECT_EQ(profile->getGold(), gold + 1);
    EXPECT_EQ(profile->battleStatistics.at(hero()->getID()).gold, 1);
    // The payout borrows one of fifty floating labels, which is back in the pool 0.4 s later.
    EXPECT_EQ(w->getFloatGoldPool().size(), 49u);
    battle->stepSeconds(0.4f);
    EXPECT_EQ(w->getFloatGoldPool().size(), 50u);
}

TEST_F(DropsTest, GoldJustOutOfReachWaits) {
    // With this item owned, the coin would fly after a second from any distance and the test would
    // fail.
    DataCenter::getInstance()->getHeroData().items[kFullscreenItem] = 0;
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    const float reach = hero()->getBoundingRadius() + 3 + 60;
    w->enemyDeath(hero()->getPosition(), hero()->getID(), 1, 1.0f, 0, 10, kNeverDrops);
    ASSERT_EQ(w->getProps().size(), 1u);
    Prop* coin = w->getProps()[0];
    coin->setPosition(hero()->getPosition() + Vec2(reach + 1, 0));
    battle->stepSeconds(1);
    EXPECT_FALSE(coin->isFlying());
    EXPECT_EQ(w->getProps().size(), 1u);
}

TEST_F(DropsTest, WithTheFullscreenItemGoldFliesAfterASecondWhereverTheHeroIs) {
    DataCenter::getInstance()->getHeroData().items[kFullscreenItem] = 1;
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    // 500 points is far beyond normal reach, so only the item can make this coin fly.
    w->enemyDeath(hero()->getPosition() + Vec2(500, 0), hero()->getID(), 1, 1.0f, 0, 10, kNeverDrops);
    ASSERT_EQ(w->getProps().size(), 1u);
    Prop* coin = w->getProps()[0];
    // Checks both sides of the one-second delay: still lying at 0.9 s, flying at 1.1 s.
    battle->stepSeconds(0.9f);
    EXPECT_FALSE(coin->isFlying());
    battle->stepSeconds(0.2f);
    EXPECT_TRUE(coin->isFlying());
}

TEST_F(DropsTest, APowerUpLeftAloneFadesAndIsGoneAfterItsLifetime) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    struct Case {
        int kind;
        float lifetime;
    };
    for (const Case& c : {Case{Prop::Ice, 10}, Case{Prop::Hp, 15}}) {
        SCOPED_TRACE(c.kind);
        Prop* prop = Prop::create(w, static_cast<Prop::Type>(c.kind), 1, 1);
        ASSERT_NE(prop, nullptr);
        EXPECT_FLOAT_EQ(prop->getLifetime(), c.lifetime);
        // Far from the hero, ticked as the world ticks its props.
        prop->setPosition(hero()->getPosition() + Vec2(400, 0));
        // Stops 1.5 s before the end, for ice after 8.5 of its 10 seconds.
        for (int i = 0; i < HeadlessBattle::framesIn(c.lifetime - 1.5f); ++i) {
            prop->Update(HeadlessBattle::kFrameSeconds);
        }
        EXPECT_FALSE(prop->isFinished());
        // Opacity falls evenly over the last three seconds, so with half of them left it is about
        // 127 of 255.
        EXPECT_NEAR(prop->getSprite()->getOpacity(), 1.5f / 3 * 255, 3);
        // Runs 0.1 s past the end of the lifetime.
        for (int i = 0; i < HeadlessBattle::framesIn(1.6f); ++i) {
            prop->Update(HeadlessBattle::kFrameSeconds);
        }
        EXPECT_TRUE(prop->isFinished());
        EXPECT_FALSE(prop->getSprite()->isVisible());
    }
}

TEST_F(DropsTest, APowerUpTouchingTheHeroIsTaken) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    w->enemyDeath(hero()->getPosition(), hero()->getID(), 0, 0, 0, 10, kAlwaysDrops);
    ASSERT_EQ(w->getProps().size(), 1u);
    // The drop may land beside the body, so it is moved right onto the hero.
    w->getProps()[0]->setPosition(hero()->getPosition());
    battle->stepSeconds(0.2f);
    EXPECT_TRUE(w->getProps().empty());
}

TEST_F(DropsTest, TDGoldIsWorthTheGoldModeFactor) {
    overrideResource("data/Configs.xml", configsWith({{"goldModeFactor", "1.5"}}));
    DataCenter::getInstance()->initGunData();
    ASSERT_NE(begin(GameWorld::kModeTD), nullptr);
    DataCenter* profile = DataCenter::getInstance();
    const int gold = profile->getGold();
    battleWorld()->useProp(Prop::Gold, Vec2(), 10);
    // Ten gold times the factor 1.5 is 15.
    EXPECT_EQ(profile->getGold(), gold + 15);
    battleWorld()->useProp(Prop::Time, Vec2(), 1);
    EXPECT_NEAR(battleWorld()->getTDTime(), 130, 0.5f);
}

TEST_F(DropsTest, TheHundredAndFirstPrintMakesTheOldestFadeOutAndGoIdle) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    for (int i = 0; i < 100; ++i) {
        w->addDeathBloodRandRang(Vec2(300, 300), 30);
    }
    ASSERT_EQ(w->getPrints().size(), 100u);
    // The front of the list is the oldest print; the pointer is kept because the next splash takes
    // it off the list.
    EffectSprite* oldest = w->getPrints().front();
    w->addDeathBloodRandRang(Vec2(300, 300), 30);
    EXPECT_EQ(w->getPrints().size(), 100u);
    EXPECT_EQ(std::count(w->getPrints().begin(), w->getPrints().end(), oldest), 0);
    // The fade must be under way after 2.5 s and complete after 5.5 s.
    battle->stepSeconds(2.5f);
    EXPECT_LT(oldest->getOpacityNow(), 255);
    EXPECT_GT(oldest->getOpacityNow(), 0);
    battle->stepSeconds(3);
    // Comparing the whole pool also shows that no other print of this kind is idle.
    EXPECT_EQ(w->getPrintPools().at(1), std::vector<EffectSprite*>{oldest});
    EXPECT_FALSE(oldest->isVisible());
    // The next splash reuses it.
    w->addDeathBloodRandRang(Vec2(300, 300), 30);
    // The same pointer at the back proves reuse, and the full opacity proves that the fade was
    // undone.
    EXPECT_EQ(w->getPrints().back(), oldest);
    EXPECT_EQ(oldest->getOpacityNow(), 255);
}

TEST_F(DropsTest, AHailOfHitsKeepsPrintsAndFlashesBoundedTheOldestGoingFirst) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    // Both batch nodes may already hold sprites from the start of the battle, so the limits below
    // are measured from these counts.
    const size_t printSprites = w->getPrintsBatchNode()->getChildrenCount();
    const size_t hitSprites = w->getHitBatchNode()->getChildrenCount();
    // Ten frames of a hundred hits give a thousand splashes, far more than may stay on the floor.
    for (int frame = 0; frame < 10; ++frame) {
        for (int hit = 0; hit < 100; ++hit) {
            w->addHitAnimation(Vec2(300, 300), Vec2(1, 0));
            w->addCritAnimation(Vec2(300, 300));
        }
        battle->stepFrames(1);
    }
    // A hundred on the floor, a hundred fading: the thousand splashes reused two hundred sprites
    EXPECT_EQ(w->getPrints().size(), 100u);
    EXPECT_EQ(w->getFadingPrintCount(), 100u);
    // (and one more: a new splash is taken before the oldest fading one makes room)
    EXPECT_LE(w->getPrintsBatchNode()->getChildrenCount(), printSprites + 201);
    // A thousand flashes and a thousand crit labels may add 64 sprites at most.
    EXPECT_LE(w->getHitBatchNode()->getChildrenCount(), hitSprites + 64);
    // Fades run on the battle clock; a paused battle keeps them where they are.
    w->pauseGame();
    // The same six seconds pass twice: paused they change nothing, resumed they finish all the
    // fades.
    battle->stepSeconds(6);
    EXPECT_EQ(w->getFadingPrintCount(), 100u);
    w->resumeGame();
    battle->stepSeconds(6);
    EXPECT_EQ(w->getFadingPrintCount(), 0u);
}

TEST_F(DropsTest, BodiesRestAtLowOpacityAndStatuesOnlyForKnownIds) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    w->addOgreDeathAnimation(Vec2(300, 300), 90, 1.2f, Color3B{150, 150, 150});
    EffectSprite* ogre = w->getPrints().back();
    EXPECT_EQ(ogre->getTag(), 3);
    EXPECT_FLOAT_EQ(ogre->getRotation(), 90);
    EXPECT_FLOAT_EQ(ogre->getScale(), 1.2f);
    w->addTrollDeathAnimation(Vec2(300, 300), 0, Color3B{255, 255, 255});
    // The troll call takes no scale, so its body gets a fixed 1.6, unlike the ogre, which keeps
    // the scale it is given.
    EXPECT_FLOAT_EQ(w->getPrints().back()->getScale(), 1.6f);
    // 66 frames of 1/60 s, 2 s of rest, then 2 s of fading to 120.
    battle->stepSeconds(1.1f + 2 + 2.1f);
    // The body stays at 120 instead of vanishing; the last 0.1 s of the wait is slack.
    EXPECT_EQ(ogre->getOpacity(), 120);

    const size_t prints = w->getPrints().size();
    // Id 12 has no statue, so nothing is added. Id 56 has one, and its print carries the tag 1000
    // + 56.
    w->addFrozenDeathEffect(12, Vec2(300, 300), 0, 1);
    EXPECT_EQ(w->getPrints().size(), prints);
    w->addFrozenDeathEffect(56, Vec2(300, 300), 0, 1);
    EXPECT_EQ(w->getPrints().back()->getTag(), 1056);
}

TEST_F(DropsTest, SmallEffectsCleanUpAfterThemselves) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    const size_t hitChildren = w->getHitBatchNode()->getChildrenCount();
    w->addHitAnimation(Vec2(300, 300), Vec2(1, 0));
    w->addCritAnimation(Vec2(300, 300));
    battle->stepSeconds(0.5f);
    // The hit flash and the crit label came from the rings made at the start, have played and wait
    // hidden for reuse.
    EXPECT_EQ(w->getHitBatchNode()->getChildrenCount(), hitChildren);
    for (Node* effect : w->getHitBatchNode()->getChildren()) {
        const auto* sprite = dynamic_cast<const EffectSprite*>(effect);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(sprite->isShowing());
    }
    w->addHitAnimation(Vec2(300, 300), Vec2(1, 0));
    w->addCritAnimation(Vec2(300, 300));
    // A second round finds the idle sprites again, so the count still does not grow.
    EXPECT_EQ(w->getHitBatchNode()->getChildrenCount(), hitChildren);

    w->addWerewolfJumpTargetAnimation(Vec2(300, 300));
    w->addWerewolfJumpTargetAnimation(Vec2(320, 300));
    SpriteBatchNode* stun = w->getSpriteBatchNodeByName("stun", 0);
    // Two jump targets share a single marker sprite, and after a removal for each of them it is
    // gone.
    EXPECT_EQ(stun->getChildrenCount(), 1u);
    w->removeWerewolfJumpAnimation();
    w->removeWerewolfJumpAnimation();
    EXPECT_EQ(stun->getChildrenCount(), 0u);
}

TEST_F(DropsTest, TDDropsComeOnlyOnEveryFifthDeathAndRarely) {
    ASSERT_NE(begin(GameWorld::kModeTD), nullptr);
    GameWorld* w = battleWorld();
    int drops = 0;
    // Even an id that is certain to drop in a campaign depends on the count and on chance here.
    for (int death = 1; death <= 5000; ++death) {
        const size_t before = w->getProps().size();
        w->enemyDeath(Vec2(500, 500), hero()->getID(), 0, 0, 0, 10, kAlwaysDrops);
        if (w->getProps().size() > before) {
            ++drops;
            EXPECT_EQ(death % 5, 0) << death;
            // Kinds after Time in the enumeration must not drop in this mode.
            EXPECT_LE(w->getProps().back()->getKind(), Prop::Time);
        }
    }
    // 1,000 chances of 5 %.
    EXPECT_GT(drops, 20);
    // About 50 drops are expected, with a standard deviation near 7, so both limits lie more than
    // four deviations away and a random run hardly ever crosses them.
    EXPECT_LT(drops, 90);
    // These drops are not drawn from the bag, which stays empty throughout.
    EXPECT_TRUE(w->getPropBag().empty());
}

TEST_F(DropsTest, PowerUpsTheWorldHandles) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    const Vec2 pickup(700, 500);
    const size_t shots = w->getProjectiles().size();
    w->useProp(Prop::Around, pickup, 1);
    // An assertion on the exact count, since the loop below looks only at the shots added by this
    // call.
    ASSERT_EQ(w->getProjectiles().size(), shots + 20);
    for (size_t i = shots; i < w->getProjectiles().size(); ++i) {
        // The ring of shots starts where the power-up lay, not at the hero.
        EXPECT_EQ(w->getProjectiles()[i]->getPosition(), pickup);
    }
    w->useProp(Prop::Vrille, pickup, 1);
    // The spinner is found by its tag, as it hangs directly under the root node.
    Node* spinner = w->getRootNode()->getChildByTag(20000);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getPosition(), pickup);
    EXPECT_EQ(spinner->getContentSize(), Size(20, 4));
    // Gold of a campaign battle is worth its face value.
    const int gold = DataCenter::getInstance()->getGold();
    w->useProp(Prop::Gold, pickup, 7);
    // Seven stays seven here; the gold mode factor applies to TD battles.
    EXPECT_EQ(DataCenter::getInstance()->getGold(), gold + 7);
}
