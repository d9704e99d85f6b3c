/*
 * Exercises the hazards that enemies launch at the hero, goo and fire, and ends with a bomb blast
 * in a very dense crowd. The tests spawn hazards straight through the world, step the clock by
 * chosen amounts and read the hero's hp, the hazard list and the sprites. Many checks sit just
 * before and just after an expected moment or distance, so changing one step shifts all the later
 * ones in the same test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/QuietBattleFixture.h"
#include "combat/EnemyThings.h"
#include "combat/Fire.h"
#include "combat/Goo.h"
#include "engine/ParticleBatchNode.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

using HazardTest = QuietBattleFixture;

// The limit is tested before adding: with 30 on the field the goo still comes and makes 31, with
// 31 it is refused.
TEST_F(HazardTest, NoNewGooWhileMoreThanThirtyHazardsAreOnTheField) {
    struct Case {
        int hazardsBefore;
        size_t hazardsAfter;
    };
    for (const Case& c : {Case{30, 31}, Case{31, 31}}) {
        // Ends the old battle before the next is built; otherwise beginQuietCampaign() would
        // construct the new one while the old still existed.
        battle.reset();
        ASSERT_NE(beginQuietCampaign(), nullptr);
        // Fires have no cap of their own.
        for (int i = 0; i < c.hazardsBefore; ++i) {
            battleWorld()->fireToPosition(Vec2(100, 100 + i), Vec2(200, 100 + i));
        }
        ASSERT_EQ(battleWorld()->getHazards().size(), static_cast<size_t>(c.hazardsBefore));
        battleWorld()->spitGooAtPosition(Vec2(300, 300), Vec2(400, 300));
        EXPECT_EQ(battleWorld()->getHazards().size(), c.hazardsAfter) << "with " << c.hazardsBefore << " before";
    }
}

TEST_F(HazardTest, GooFliesHarmlesslyThenBurnsAtTheHerosAcidRateUntilItFades) {
    const Vec2 at = hero()->getPosition();
    // The hero is touched when the centres are closer than the sum of both radii, so a puddle 2
    // points further out must never burn.
    const float touching = hero()->getBoundingRadius() + Goo::kRadius;
    battleWorld()->spitGooAtPosition(at + Vec2(300, 0), at);
    // Lands just beyond reach: never burns.
    battleWorld()->spitGooAtPosition(at + Vec2(300, 100), at + Vec2(touching + 2, 0));
    ASSERT_EQ(battleWorld()->getHazards().size(), 2u);
    auto* goo = static_cast<Goo*>(battleWorld()->getHazards()[0]);
    SpriteBatchNode* sheet = battleWorld()->getSpriteBatchNodeByName(Goo::kSheetName, 0);
    EXPECT_EQ(sheet->getLocalZOrder(), Goo::kSheetZOrder);
    EXPECT_EQ(sheet->getChildrenCount(), 2u);
    const int hpBefore = hero()->getHp();

    // The flight takes about one second: the glob is still in the air at 0.95 s and has landed by
    // 1.05 s.
    stepSeconds(0.95f);
    EXPECT_FALSE(goo->isChecking());
    EXPECT_FLOAT_EQ(goo->getLifetime(), Goo::kLifetime) << "the lifetime waits for the landing";
    EXPECT_EQ(hero()->getHp(), hpBefore);

    stepSeconds(0.1f);
    ASSERT_TRUE(goo->isChecking());
    EXPECT_EQ(goo->getGlobSprite()->getPosition(), at);
    stepSeconds(0.1f);
    EXPECT_EQ(hero()->getHp(), hpBefore) << "the first check comes 0.17 s after the landing";
    // The clock is now at 1.3 s, past the first check at about 1.17 s, so exactly one burn of 10
    // has landed.
    stepSeconds(0.15f);
    EXPECT_EQ(hero()->getHp(), hpBefore - 10);
    // This reaches 2.6 s, just short of the second burn at about 2.7 s.
    stepSeconds(1.3f);
    EXPECT_EQ(hero()->getHp(), hpBefore - 10) << "the hero's acid cooldown holds";

    // Six seconds of puddle at one burn per 1.5 s of cooldown.
    stepSeconds(4.5f);
    EXPECT_TRUE(battleWorld()->getHazards().empty());
    for (Node* glob : sheet->getChildren()) {
        EXPECT_FALSE(glob->isVisible()) << "a finished glob waits out of sight";
    }
    // Burns fall at about 1.2, 2.7, 4.2 and 5.7 s, four times 10. A fifth would be due at about
    // 7.2 s, but the puddle that landed at 1 s is gone by 7 s.
    EXPECT_EQ(hero()->getHp(), hpBefore - 40);
    // Longer than the 1.5 s cooldown, so a puddle that still burned unseen would show up in the
    // hp.
    stepSeconds(2.0f);
    EXPECT_EQ(hero()->getHp(), hpBefore - 40);

    // The next spit takes a waiting glob and flies it anew.
    battleWorld()->spitGooAtPosition(at + Vec2(0, 300), at);
    ASSERT_EQ(battleWorld()->getHazards().size(), 1u);
    auto* again = static_cast<Goo*>(battleWorld()->getHazards()[0]);
    // Still the two sprites of the first spits: finished globs stay children of the sheet and are
    // reused, not added to.
    EXPECT_EQ(sheet->getChildrenCount(), 2u);
    EXPECT_TRUE(again->getGlobSprite()->isVisible());
    EXPECT_FALSE(again->isChecking());
    stepSeconds(1.05f);
    ASSERT_TRUE(again->isChecking());
    EXPECT_EQ(again->getGlobSprite()->getPosition(), at);
    stepSeconds(0.3f);
    EXPECT_EQ(hero()->getHp(), hpBefore - 50);
}

TEST_F(HazardTest, FireBurnsTheHeroOnceFliesOnAndEndsOutOfTheMap) {
    const Vec2 at = hero()->getPosition();
    const float mapWidth = battleWorld()->getMapSize().width;
    battleWorld()->fireToPosition(at + Vec2(-100, 5), at + Vec2(-50, 5));
    ASSERT_EQ(battleWorld()->getHazards().size(), 1u);
    auto* fire = static_cast<Fire*>(battleWorld()->getHazards()[0]);
    // Keeps the fire alive after the world drops it, so that its final state can be read below;
    // the release() at the end pairs with this.
    fire->retain();
    ParticleBatchNode* flames = fire->getFlameBatch();
    EXPECT_EQ(flames->getParent(), battleWorld()) << "beside the root node";
    EXPECT_EQ(fire->getParent(), battleWorld()->getRootNode());
    const int hpBefore = hero()->getHp();

    stepSeconds(1.0f);
    EXPECT_EQ(hero()->getHp(), hpBefore - 40);
    EXPECT_EQ(fire->getHitIds().size(), 1u);
    EXPECT_GT(fire->getPosition().x, at.x + 50) << "past the point it was aimed at";
    EXPECT_EQ(flames->getPosition(), fire->getPosition());

    // The hero runs ahead into its path again: no second burn.
    hero()->setPosition(fire->getPosition() + Vec2(100, 0));
    // Time enough for the fire to catch up with the hero, cross it and get more than 50 points
    // past. The hp stays the same because the hero was already hit by this fire.
    stepSeconds(1.5f);
    EXPECT_GT(fire->getPosition().x, hero()->getPosition().x + 50);
    EXPECT_EQ(hero()->getHp(), hpBefore - 40);

    // The fire ends 300 points beyond the right edge of the map. The remaining distance over the
    // speed gives the moment, which is then bracketed by checks 0.2 s before and 0.2 s after it.
    const float secondsToLeave = (mapWidth + 300 - fire->getPosition().x) / Fire::kSpeed;
    stepSeconds(secondsToLeave - 0.2f);
    EXPECT_EQ(battleWorld()->getHazards().size(), 1u) << "still on the field at " << fire->getPosition().x;
    stepSeconds(0.4f);
    EXPECT_TRUE(battleWorld()->getHazards().empty());
    EXPECT_TRUE(fire->isFinished());
    EXPECT_EQ(fire->getParent(), nullptr);
    EXPECT_EQ(flames->getParent(), nullptr);
    fire->release();
}

TEST_F(HazardTest, OnlyTheHeroCloserThanBothRadiiToTheSegmentIsFound) {
    const Vec2 at = hero()->getPosition();
    // This fire only serves to call getIntersectingBot(); the segments come from the table, not
    // from its flight.
    battleWorld()->fireToPosition(at + Vec2(-500, 0), at + Vec2(-400, 0));
    const EnemyThings* fire = battleWorld()->getHazards().at(0);
    const float reach = hero()->getBoundingRadius() + Fire::kRadius;
    struct Case {
        Vec2 from;
        Vec2 to;
        bool found;
    };
    // Half a point on either side of the reach. The first two segments pass beside the hero, so
    // the perpendicular distance decides; the last two point straight away from it, so the
    // distance to their near end decides.
    const Case cases[] = {
        {at + Vec2(-10, reach - 0.5f), at + Vec2(10, reach - 0.5f), true},
        {at + Vec2(-10, reach + 0.5f), at + Vec2(10, reach + 0.5f), false},
        {at + Vec2(reach - 0.5f, 0), at + Vec2(reach + 20, 0), true},  // the segment's end counts
        {at + Vec2(reach + 0.5f, 0), at + Vec2(reach + 20, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fire->getIntersectingBot(c.from, c.to) == hero(), c.found) << c.from.x << "," << c.from.y;
    }
}

// A packed crowd far beyond the grid's starting room: a blast in its middle reaches every one of
// them (the grid used to stop at 1,000 neighbours and leave the rest standing).
TEST_F(HazardTest, ABlastInAHugeCrowdReachesEveryEnemyInIt) {
    constexpr int kCrowd = 2500;
    GameWorld* w = battleWorld();
    // The cap on living enemies has to leave room for the whole crowd.
    w->setLivingEnemyCap(kCrowd + 1);
    const Vec2 centre = hero()->getPosition() + Vec2(400, 0);
    std::vector<GameBot*> crowd;
    for (int i = 0; i < kCrowd; ++i) {
        // A sunflower spiral: evenly packed, all within 60 points of the centre.
        const float angle = static_cast<float>(i) * 2.39996f;
        // The square root gives each enemy an equal share of the area: the first sits about 0.85
        // points from the centre, the last just under 60. Without it they would bunch up in the
        // middle.
        const float radius = 60.0f * std::sqrt((static_cast<float>(i) + 0.5f) / kCrowd);
        GameBot* enemy = w->createEnemyByID(1, centre + Vec2(std::cos(angle), std::sin(angle)) * radius, false);
        ASSERT_NE(enemy, nullptr) << i;
        crowd.push_back(enemy);
    }
    w->addBombDamage(centre);
    const auto standing = std::count_if(crowd.begin(), crowd.end(), [](GameBot* enemy) { return !enemy->isDead(); });
    EXPECT_EQ(standing, 0);
}
