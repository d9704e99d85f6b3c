/*
 * Checks that a WormEgg hatches by itself after its time, yields a different number when it is
 * killed first, and hatches later when frozen. Each test runs for both eggs listed at the end and
 * counts the hatchlings by their id.
 */
#include "enemies/WormEgg.h"

#include "enemies/EnemyKindFixture.h"

namespace {

struct EggCase {
    int eggId;
    int hatchlingId;
};

class WormEggTest : public EnemyKindFixture, public ::testing::WithParamInterface<EggCase> {};

TEST_P(WormEggTest, HatchesSixAfterItsTimeAndStandsStill) {
    ASSERT_NE(beginQuiet(), nullptr);
    WormEgg* egg = spawn<WormEgg>(GetParam().eggId, Vec2(-600, 300));
    ASSERT_NE(egg, nullptr);
    const Vec2 where = egg->getPosition();
    // The steps of 5.9 s and 6.1 s rest on this value, which serves as the egg's hatching time in
    // seconds.
    ASSERT_FLOAT_EQ(egg->getData().turnRate, 6.0f);

    run(5.9f);
    EXPECT_TRUE(inBattle(egg));
    EXPECT_EQ(countEnemies(GetParam().hatchlingId), 0);
    EXPECT_EQ(egg->getPosition(), where);
    run(0.2f);
    EXPECT_FALSE(inBattle(egg));
    EXPECT_EQ(countEnemies(GetParam().hatchlingId), WormEgg::kHatchedWhole);
}

TEST_P(WormEggTest, ShotOrIcedToDeathHatchesOne) {
    ASSERT_NE(beginQuiet(), nullptr);
    for (int kind : {Msg_Hit, Msg_IceHit}) {
        WormEgg* egg = spawn<WormEgg>(GetParam().eggId, Vec2(-600, 300));
        ASSERT_NE(egg, nullptr);
        // Hatchlings of the first egg may still be about in the second round, so only the increase
        // is compared.
        const int before = countEnemies(GetParam().hatchlingId);
        hit(egg, 100000, kind);
        EXPECT_TRUE(egg->isDead());
        EXPECT_EQ(countEnemies(GetParam().hatchlingId) - before, WormEgg::kHatchedShot) << kind;
    }
}

TEST_P(WormEggTest, AFreezeHoldsTheHatchingBack) {
    ASSERT_NE(beginQuiet(), nullptr);
    WormEgg* egg = spawn<WormEgg>(GetParam().eggId, Vec2(-600, 300));
    ASSERT_NE(egg, nullptr);
    hit(egg, 1, Msg_IceHit);
    EXPECT_TRUE(egg->isFrozen());
    // The freeze adds three seconds to the six: at 8.9 s the egg has thawed but is still whole,
    // and at 9.1 s it has hatched.
    run(8.9f);
    EXPECT_TRUE(inBattle(egg));
    EXPECT_FALSE(egg->isFrozen());
    run(0.2f);
    EXPECT_FALSE(inBattle(egg));
    EXPECT_EQ(countEnemies(GetParam().hatchlingId), WormEgg::kHatchedWhole);
}

INSTANTIATE_TEST_SUITE_P(BothEggs, WormEggTest, ::testing::Values(EggCase{35, 5}, EggCase{40, 6}));

}  // namespace
