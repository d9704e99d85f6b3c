/*
 * Times a Vampire's round of walk, run and leap far from the hero, then checks its slash at close
 * range and how its death is booked. In the timed test each step of run ends shortly before or
 * after an expected change of state. The booking test kills a zombie as well, to show that the
 * zero found for the vampire means something.
 */
#include "enemies/Vampire.h"

#include "profile/DataCenter.h"
#include "enemies/EnemyKindFixture.h"

namespace {

class VampireTest : public EnemyKindFixture {};

TEST_F(VampireTest, WalksThreeSecondsRunsTwoAtDoubleSpeedThenLeapsAndWalksAgain) {
    ASSERT_NE(beginQuiet(), nullptr);
    Vampire* vampire = spawn<Vampire>(7, Vec2(-1000, 0));
    ASSERT_NE(vampire, nullptr);
    const float speed = vampire->getData().speed;

    // The steps add up to 2.9 s (walk), 3.1 s (run), 4.9 s (still the run), 5.1 s (leap), 5.8 s
    // (still the leap) and 6.0 s (walk again).
    run(2.9f);
    EXPECT_TRUE(isIn<VampireStateWalk>(vampire));
    EXPECT_FLOAT_EQ(vampire->getMaxSpeed(), speed);
    run(0.2f);
    EXPECT_TRUE(isIn<VampireStateRun>(vampire));
    EXPECT_FLOAT_EQ(vampire->getMaxSpeed(), 2 * speed);
    run(1.8f);
    EXPECT_TRUE(isIn<VampireStateRun>(vampire));
    run(0.2f);
    EXPECT_TRUE(isIn<VampireStateJumpAttack>(vampire));
    // The leap keeps the doubled speed; the return to the walk takes it back.
    EXPECT_FLOAT_EQ(vampire->getMaxSpeed(), 2 * speed);
    run(0.7f);
    EXPECT_TRUE(isIn<VampireStateJumpAttack>(vampire));
    run(0.2f);
    EXPECT_TRUE(isIn<VampireStateWalk>(vampire));
    EXPECT_FLOAT_EQ(vampire->getMaxSpeed(), speed);
    // The next walk is three seconds again.
    run(2.8f);
    // The walk began between 5.8 s and 6.0 s, so it has lasted 2.8 to 3.0 s here and 3.1 to 3.3 s
    // at the next check.
    EXPECT_TRUE(isIn<VampireStateWalk>(vampire));
    run(0.3f);
    EXPECT_TRUE(isIn<VampireStateRun>(vampire));
    EXPECT_EQ(heroHpLost(), 0);
}

TEST_F(VampireTest, SlashesAHeroInReachAndInFront) {
    ASSERT_NE(beginQuiet(), nullptr);
    // Below the hero, facing up at it.
    Vampire* vampire = spawn<Vampire>(7, Vec2(0, -(hero()->getBoundingRadius() + 40)));
    ASSERT_NE(vampire, nullptr);
    vampire->setMaxSpeed(0);
    run(2 * kFrame);
    EXPECT_TRUE(isIn<VampireStateAttack>(vampire));
    run(0.6f);
    EXPECT_EQ(heroHpLost(), static_cast<int>(vampire->getData().damage));
}

TEST_F(VampireTest, AKillPaysNothingOut) {
    ASSERT_NE(beginQuiet(), nullptr);
    GameBot* vampire = spawn<Vampire>(7, Vec2(-600, 0));
    GameBot* zombie = field->createEnemyByID(1, hero()->getPosition() + Vec2(600, 0), false);
    ASSERT_NE(vampire, nullptr);
    ASSERT_NE(zombie, nullptr);
    DataCenter* profile = DataCenter::getInstance();

    hit(vampire, 100000);
    EXPECT_TRUE(vampire->isDead());
    // Indexing the map adds a fresh entry if the hero has none, so a hero without any booking
    // reads as zero too.
    EXPECT_EQ(profile->battleStatistics[hero()->getID()].kills, 0);
    // A zombie's kill is booked, so the booking itself is there to see.
    hit(zombie, 100000);
    EXPECT_EQ(profile->battleStatistics[hero()->getID()].kills, 1);
}

}  // namespace
