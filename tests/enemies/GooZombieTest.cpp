/*
 * Pins a GooZombie in place and checks when it spits, where the goo goes and when it bites
 * instead. It faces up and cannot turn, so its place decides what it can do: far to the left it
 * spits, just above the hero it does neither, and just below the hero it bites.
 */
#include "enemies/GooZombie.h"

#include "combat/Goo.h"
#include "enemies/EnemyKindFixture.h"

namespace {

class GooZombieTest : public EnemyKindFixture {};

TEST_F(GooZombieTest, SpitsNoEarlierThanOneAndAHalfSecondsThenEveryCoolDownPlusHalfTheSpit) {
    ASSERT_NE(beginQuiet(), nullptr);
    // Left of the hero, facing up, and unable to turn.
    GooZombie* spitter = spawn<GooZombie>(3, Vec2(-300, 0));
    ASSERT_NE(spitter, nullptr);
    spitter->setMaxSpeed(0);

    // No spit may start before 1.5 s, so it still walks at 1.45 s and must attack by 1.65 s.
    run(1.45f);
    EXPECT_TRUE(isIn<GooZombieStateWalk>(spitter));
    EXPECT_EQ(goosCreated(), 0);
    ASSERT_TRUE(runUntil([&] { return isIn<GooZombieStateFarAttack>(spitter); }, 0.2f));
    float elapsed = 0;
    ASSERT_TRUE(runUntil([&] { elapsed += kFrame; return goosCreated() == 1; }, 0.5f));
    // The time runs from the start of the spit; the goo leaves half way through it, at 0.325 s.
    EXPECT_NEAR(elapsed, 0.325f, 0.05f);
    // The goo flies along the heading, 150 to 350 points, wherever the hero is.
    const Vec2 flight = static_cast<Goo*>(*goos.begin())->getTo() - spitter->getPosition();
    EXPECT_NEAR(flight.x, 0, 0.01f);
    EXPECT_GE(flight.y, 150);
    EXPECT_LT(flight.y, 350);
    elapsed = 0;
    ASSERT_TRUE(runUntil([&] { elapsed += kFrame; return goosCreated() == 2; }, 3.0f));
    // From one goo to the next the whole cool-down passes, then the first half of the next spit.
    EXPECT_NEAR(elapsed, GooZombie::kSpitCoolDown + 0.325f, 0.05f);
}

TEST_F(GooZombieTest, InReachButTurnedAwayItNeitherBitesNorSpits) {
    ASSERT_NE(beginQuiet(), nullptr);
    // Above the hero, facing up and away from it, and unable to turn.
    GooZombie* spitter = spawn<GooZombie>(3, Vec2(0, 30));
    ASSERT_NE(spitter, nullptr);
    spitter->setMaxSpeed(0);
    run(3);
    EXPECT_TRUE(isIn<GooZombieStateWalk>(spitter));
    EXPECT_EQ(goosCreated(), 0);
    EXPECT_EQ(heroHpLost(), 0);
}

TEST_F(GooZombieTest, BitesAHeroInReachAndInFront) {
    ASSERT_NE(beginQuiet(), nullptr);
    GooZombie* spitter = spawn<GooZombie>(3, Vec2(0, -(hero()->getBoundingRadius() + 30)));
    ASSERT_NE(spitter, nullptr);
    spitter->setMaxSpeed(0);
    run(2 * kFrame);
    EXPECT_TRUE(isIn<GooZombieStateAttack>(spitter));
    run(0.4f);
    EXPECT_EQ(heroHpLost(), static_cast<int>(spitter->getData().damage));
    run(0.4f);
    EXPECT_EQ(goosCreated(), 0);
}

}  // namespace
