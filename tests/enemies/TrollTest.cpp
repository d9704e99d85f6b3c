/*
 * Checks both moods of a Troll: calm, it walks between slams; from half its hp on it is angry and
 * runs between them. Standing 700 points away shows the slam's own timer, and standing just below
 * the hero shows the slam that starts at close range and its damage. The blow is centred on a ring
 * ahead of the troll, so heading matters as well as distance.
 */
#include "enemies/Troll.h"

#include "enemies/EnemyKindFixture.h"

namespace {

class TrollTest : public EnemyKindFixture {};

TEST_F(TrollTest, TurnsAngryOnceAtHalfItsHp) {
    ASSERT_NE(beginQuiet(), nullptr);
    Troll* troll = spawn<Troll>(55, Vec2(-700, 0));
    ASSERT_NE(troll, nullptr);
    const float hp = troll->getData().hp;
    const float turnRate = troll->getMaxTurnRate();

    // Stops one point short of the threshold, and the next hit reaches it: a troll with 1000 hp
    // would go to 501 and then to 500.
    hit(troll, hp / 2 - 1);
    EXPECT_FALSE(troll->isAngry());
    EXPECT_TRUE(isIn<TrollStateWalk>(troll));
    hit(troll, 1);
    EXPECT_TRUE(troll->isAngry());
    EXPECT_TRUE(isIn<TrollStateRun>(troll));
    EXPECT_FLOAT_EQ(troll->getMaxTurnRate(), 3 * turnRate);
    hit(troll, 1);
    // Another hit while angry must not triple the rate again, which would make it nine times the
    // first value.
    EXPECT_FLOAT_EQ(troll->getMaxTurnRate(), 3 * turnRate);
}

TEST_F(TrollTest, AnAngryTrollRunsAgainAfterEachSlam) {
    ASSERT_NE(beginQuiet(), nullptr);
    Troll* troll = spawn<Troll>(55, Vec2(-700, 0));
    ASSERT_NE(troll, nullptr);
    hit(troll, troll->getData().hp / 2);
    ASSERT_TRUE(troll->isAngry());
    troll->setMaxSpeed(0);
    // Two rounds show that the run returns after a later slam too, not just after the first.
    for (int slam = 0; slam < 2; ++slam) {
        ASSERT_TRUE(runUntil([&] { return isIn<TrollStateAngerAttack>(troll); }, 4));
        ASSERT_TRUE(runUntil([&] { return !isIn<TrollStateAngerAttack>(troll); }, 2));
        EXPECT_TRUE(isIn<TrollStateRun>(troll));
    }
}

TEST_F(TrollTest, SlamsEveryThreeAndAHalfSecondsFarFromTheHero) {
    ASSERT_NE(beginQuiet(), nullptr);
    Troll* troll = spawn<Troll>(55, Vec2(-700, 0));
    ASSERT_NE(troll, nullptr);
    troll->setMaxSpeed(0);

    // The checks at 3.4 s and 3.6 s bracket the start of the slam.
    run(3.4f);
    EXPECT_TRUE(isIn<TrollStateWalk>(troll));
    run(0.2f);
    EXPECT_TRUE(isIn<TrollStateAngerAttack>(troll));
    ASSERT_NE(troll->getRingSprite(), nullptr);
    EXPECT_TRUE(troll->getRingSprite()->isVisible());
    // The ring lies 74 points ahead along the heading; the margin of 0.01 absorbs float rounding.
    EXPECT_LT(troll->getRingSprite()->getPosition().distance(troll->getPosition() + troll->getHeading() * 74), 0.01f);
    run(1.6f);
    EXPECT_TRUE(isIn<TrollStateWalk>(troll));
    EXPECT_FALSE(troll->getRingSprite()->isVisible());
    EXPECT_EQ(troll->getAttackCount(), 1);
    EXPECT_EQ(heroHpLost(), 0);
}

TEST_F(TrollTest, TheSlamHurtsAroundTheRingAheadOfIt) {
    ASSERT_NE(beginQuiet(), nullptr);
    // Below the hero and facing it: the ring lands almost on the hero.
    Troll* troll = spawn<Troll>(55, Vec2(0, -(hero()->getBoundingRadius() + 60)));
    ASSERT_NE(troll, nullptr);
    troll->setMaxSpeed(0);
    // With the hero this close the slam starts within two frames and does not wait for the 3.5 s.
    run(2 * kFrame);
    EXPECT_TRUE(isIn<TrollStateAngerAttack>(troll));
    run(0.75f);
    EXPECT_EQ(heroHpLost(), 0);
    run(0.15f);
    EXPECT_EQ(heroHpLost(), static_cast<int>(troll->getData().damage));
}

TEST_F(TrollTest, TheFifthSlamCallsEightOfOneKind) {
    ASSERT_NE(beginQuiet(1, 8), nullptr);
    Troll* troll = spawn<Troll>(55, Vec2(-700, 0));
    ASSERT_NE(troll, nullptr);
    troll->setMaxSpeed(0);
    ASSERT_TRUE(runUntil([&] { return troll->getAttackCount() == 5; }, 30));
    // The count grows when the slam starts and the pack comes later in it, so the troll is still
    // alone here.
    EXPECT_EQ(field->getEnemies().size(), 1u);
    run(1.6f);
    ASSERT_EQ(field->getEnemies().size(), 9u);
    // The troll was there first, so index 1 holds one of the called enemies. The kind is not fixed
    // in advance, but all eight must share it.
    const int packId = field->getEnemies()[1]->getEnemyId();
    EXPECT_GE(packId, 1);
    EXPECT_LE(packId, 4);
    EXPECT_EQ(countEnemies(packId), 8);
}

}  // namespace
