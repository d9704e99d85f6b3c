/*
 * Plays short battles against a boss spawned on an emptied field and reads the outcome from its
 * state, the goo count and the enemy list. Time drives the calm tests: the boss walks, roars and
 * walks again, and the roar count decides whether goo or a pack comes out. Damage drives the angry
 * ones, where losing half its hp breaks off the roar. beginQuiet has to come first in a test,
 * since the boss is spawned into the battle it starts.
 */
#include "enemies/ZombieBoss.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "combat/Goo.h"
#include "enemies/EnemyKindFixture.h"

namespace {

class ZombieBossTest : public EnemyKindFixture {
protected:
    // Takes the boss's speed away so that it stays where it was spawned while a test counts time.
    // A failed spawn comes back as null, which the callers assert on.
    ZombieBoss* standingBoss() {
        ZombieBoss* boss = spawn<ZombieBoss>(45, Vec2(-700, 0));
        if (boss != nullptr) {
            boss->setMaxSpeed(0);
        }
        return boss;
    }
};

TEST_F(ZombieBossTest, ARoarSpraysElevenGooBlobsInAFanAhead) {
    ASSERT_NE(beginQuiet(), nullptr);
    ZombieBoss* boss = standingBoss();
    ASSERT_NE(boss, nullptr);
    run(3.4f);
    EXPECT_TRUE(isIn<ZombieBossStateWalk>(boss));
    ASSERT_TRUE(runUntil([&] { return isIn<ZombieBossStateRoar>(boss); }, 0.2f));
    // The goo comes some way into the roar: none in the first 0.3 s, all eleven by 1.2 s.
    run(0.3f);
    EXPECT_EQ(goosCreated(), 0);
    run(0.9f);
    EXPECT_EQ(goosCreated(), 11);
    // Within half a radian either side of the heading, 150 to 250 points out.
    for (EnemyThings* hazard : goos) {
        const Vec2 out = static_cast<Goo*>(hazard)->getTo() - boss->getPosition();
        EXPECT_GE(out.length(), 150 - 0.01f);
        EXPECT_LT(out.length(), 250 + 0.01f);
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN
        // and the comparison would fail, hence the clamp.
        EXPECT_LE(std::acos(std::clamp(out.normalized().dot(boss->getHeading()), -1.0f, 1.0f)), 0.5f + 1e-4f);
    }
    run(0.4f);
    EXPECT_TRUE(isIn<ZombieBossStateWalk>(boss));
    EXPECT_EQ(goosCreated(), 11);
}

class ZombieBossPackTest : public ZombieBossTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ZombieBossPackTest, EveryThirdRoarCallsEightOfOneKindOutsideTheFirstStretch) {
    const auto [level, called] = GetParam();
    ASSERT_NE(beginQuiet(1, level), nullptr);
    ZombieBoss* boss = standingBoss();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(runUntil([&] { return boss->getRoarCount() == 3; }, 15));
    // The first two roars gave 2 * 11 = 22 blobs; the count must stay there, because the third
    // roar sprays none.
    EXPECT_EQ(goosCreated(), 22);
    run(1.5f);
    EXPECT_EQ(goosCreated(), 22);
    ASSERT_EQ(field->getEnemies().size(), 1u + called);
    if (called > 0) {
        // The boss is entry 0, so entry 1 is the first one called, and its id must account for all
        // eight.
        EXPECT_EQ(countEnemies(field->getEnemies()[1]->getEnemyId()), called);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ZombieBossPackTest,
                         ::testing::Values(std::pair{7, 0}, std::pair{8, 8}));

TEST_F(ZombieBossTest, HalfItsHpMakesItAngryAtOnceEvenMidRoar) {
    ASSERT_NE(beginQuiet(), nullptr);
    ZombieBoss* boss = standingBoss();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(runUntil([&] { return isIn<ZombieBossStateRoar>(boss); }, 4));
    const float turnRate = boss->getMaxTurnRate();
    hit(boss, boss->getData().hp / 2);
    EXPECT_TRUE(boss->isAngry());
    EXPECT_TRUE(isIn<ZombieBossStateRun>(boss));
    EXPECT_FLOAT_EQ(boss->getMaxTurnRate(), 3 * turnRate);
}

TEST_F(ZombieBossTest, AngryInReachItChargesWithTwoBlows) {
    ASSERT_NE(beginQuiet(), nullptr);
    ZombieBoss* boss = spawn<ZombieBoss>(45, Vec2(0, -(hero()->getBoundingRadius() + 40)));
    ASSERT_NE(boss, nullptr);
    hit(boss, boss->getData().hp / 2);
    boss->setMaxSpeed(0);
    run(2 * kFrame);
    EXPECT_TRUE(isIn<ZombieBossStateAngerAttack>(boss));
    run(0.55f);
    // Damage is cut to a whole number per blow before doubling: 7.5 would cost the hero 14, not
    // 15.
    EXPECT_EQ(heroHpLost(), 2 * static_cast<int>(boss->getData().damage));
}

}  // namespace
