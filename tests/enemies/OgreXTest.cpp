/*
 * Takes an OgreX through its roars and checks what a roar, its death and an ice hit bring about.
 * Released and called enemies are recognised by counting ids on the field. The boss starts 600
 * points below the hero, and its speed is zero in the tests that wait for roars.
 */
#include "enemies/OgreX.h"

#include "enemies/EnemyKindFixture.h"

namespace {

constexpr int kWormId = 6;
constexpr int kOgreId = 8;

class OgreXTest : public EnemyKindFixture {};

TEST_F(OgreXTest, RoarsAfterThreeAndAHalfSecondsAndReleasesThreeWorms) {
    ASSERT_NE(beginQuiet(), nullptr);
    OgreX* boss = spawn<OgreX>(50, Vec2(0, -600));
    ASSERT_NE(boss, nullptr);
    boss->setMaxSpeed(0);
    run(3.4f);
    EXPECT_TRUE(isIn<OgreXStateWalk>(boss));
    run(0.2f);
    EXPECT_TRUE(isIn<OgreXStateRoar>(boss));
    EXPECT_EQ(boss->getRoarCount(), 1);
    // The roar is counted as it starts, but the worms come later in it: none yet here, three after
    // another 0.8 s.
    EXPECT_EQ(countEnemies(kWormId), 0);
    run(0.8f);
    EXPECT_EQ(countEnemies(kWormId), 3);
    run(0.8f);
    EXPECT_TRUE(isIn<OgreXStateWalk>(boss));
}

TEST_F(OgreXTest, TheFifthRoarCallsFiveOfOneKindAndAnOgre) {
    ASSERT_NE(beginQuiet(1, 8), nullptr);
    OgreX* boss = spawn<OgreX>(50, Vec2(0, -600));
    ASSERT_NE(boss, nullptr);
    boss->setMaxSpeed(0);
    ASSERT_TRUE(runUntil([&] { return boss->getRoarCount() == 5; }, 30));
    // Worms of earlier roars may burst on the hero meanwhile; this roar must add none.
    int worms = countEnemies(kWormId);
    bool wormsAdded = false;
    runUntil(
        [&] {
            // Comparing with the count of the step before catches a new worm even if others have
            // burst since the roar began; one comparison at the end could miss it. The condition
            // returns false so that the whole 1.2 s is watched.
            wormsAdded = wormsAdded || countEnemies(kWormId) > worms;
            worms = countEnemies(kWormId);
            return false;
        },
        1.2f);
    EXPECT_FALSE(wormsAdded);
    EXPECT_EQ(countEnemies(kOgreId), 1);
    int packed = 0;
    for (int packId = 1; packId <= 4; ++packId) {
        const int count = countEnemies(packId);
        // Each id from 1 to 4 must be absent or present five times. The total of five then rules
        // out two kinds at once, which would give ten.
        EXPECT_TRUE(count == 0 || count == 5) << packId;
        packed += count;
    }
    EXPECT_EQ(packed, 5);
}

TEST_F(OgreXTest, ItsDeathReleasesThreeWorms) {
    ASSERT_NE(beginQuiet(), nullptr);
    for (int kind : {Msg_Hit, Msg_IceHit}) {
        OgreX* boss = spawn<OgreX>(51, Vec2(0, -600));
        ASSERT_NE(boss, nullptr);
        // The first boss's worms can still be on the field in the second round, so the difference
        // is what counts.
        const int before = countEnemies(kWormId);
        hit(boss, 1000000, kind);
        EXPECT_TRUE(boss->isDead());
        EXPECT_EQ(countEnemies(kWormId) - before, 3) << kind;
    }
}

TEST_F(OgreXTest, AnIceHitFreezesForOneSecond) {
    ASSERT_NE(beginQuiet(), nullptr);
    OgreX* boss = spawn<OgreX>(50, Vec2(0, -600));
    ASSERT_NE(boss, nullptr);
    hit(boss, 1, Msg_IceHit);
    EXPECT_TRUE(boss->isFrozen());
    EXPECT_FLOAT_EQ(boss->getSpeed(), boss->getMaxSpeed() / 2);
    run(1.05f);
    EXPECT_FALSE(boss->isFrozen());
}

}  // namespace
