#include "enemies/WyvernBoss.h"

#include "enemies/EnemyKindFixture.h"
#include "engine/ParticleSystem.h"

namespace {

class WyvernBossTest : public EnemyKindFixture {
protected:
    // A wyvern that stands at the offset, facing up.
    WyvernBoss* standingWyvern(const Vec2& offset) {
        WyvernBoss* wyvern = spawn<WyvernBoss>(70, offset);
        if (wyvern != nullptr) {
            wyvern->setMaxSpeed(0);
        }
        return wyvern;
    }
};

TEST_F(WyvernBossTest, TheBreathBurnsFiveAPerTenthOfASecondInsideTheCone) {
    ASSERT_NE(beginQuiet(), nullptr);
    WyvernBoss* wyvern = standingWyvern(Vec2(0, -150));
    ASSERT_NE(wyvern, nullptr);
    wyvern->changeState(WyvernBossStateRoar::getInstance());
    ASSERT_TRUE(runUntil([&] { return wyvern->isRoarFireOn(); }, 4));
    EXPECT_EQ(heroHpLost(), 0);
    run(0.45f);
    EXPECT_EQ(heroHpLost(), 0);
    run(0.1f);
    EXPECT_EQ(heroHpLost(), 5);
    run(1.6f);
    EXPECT_FALSE(wyvern->isRoarFireOn());
    // Sixteen ticks at most; a tick timer that restarts in the frame it ran out makes each gap a
    // frame longer at 60 frames a second, so fewer fit.
    EXPECT_GE(heroHpLost(), 13 * 5);
    EXPECT_LE(heroHpLost(), 16 * 5);
    EXPECT_EQ(heroHpLost() % 5, 0);
    ASSERT_TRUE(runUntil([&] { return isIn<WyvernBossStateWalk>(wyvern); }, 1));
}

TEST_F(WyvernBossTest, BehindTheMouthTheBreathDoesNothing) {
    ASSERT_NE(beginQuiet(), nullptr);
    WyvernBoss* wyvern = standingWyvern(Vec2(0, 150));
    ASSERT_NE(wyvern, nullptr);
    wyvern->changeState(WyvernBossStateRoar::getInstance());
    ASSERT_TRUE(runUntil([&] { return wyvern->isRoarFireOn(); }, 4));
    run(2.2f);
    EXPECT_EQ(heroHpLost(), 0);
}

TEST_F(WyvernBossTest, ABoltSendsOneFireAtTheHeroWhileItKeepsWalking) {
    ASSERT_NE(beginQuiet(), nullptr);
    WyvernBoss* wyvern = spawn<WyvernBoss>(70, Vec2(0, -500));
    ASSERT_NE(wyvern, nullptr);
    // No random pace for the wyvern.
    EXPECT_FLOAT_EQ(wyvern->getMaxSpeed(), wyvern->getData().speed);
    EXPECT_FLOAT_EQ(wyvern->getTargetOffsetScale(), 0.0f);
    wyvern->changeState(WyvernBossStateFireAttack::getInstance());
    run(0.5f);
    EXPECT_EQ(firesCreated(), 0);
    run(0.15f);
    EXPECT_EQ(firesCreated(), 1);
    EXPECT_GT(wyvern->getVelocity().length(), 0.0f);
    // The flame effect stays at the mouth as it moves.
    ASSERT_NE(wyvern->getFireEffect(), nullptr);
    EXPECT_LT(wyvern->getFireEffect()->getPosition().distance(wyvern->mouthPosition()), 0.01f);
    EXPECT_EQ(wyvern->getRhythm().getAttackCount(), 2);
}

TEST_F(WyvernBossTest, ItsDeathLightsEightFires) {
    ASSERT_NE(beginQuiet(), nullptr);
    WyvernBoss* wyvern = standingWyvern(Vec2(0, -500));
    ASSERT_NE(wyvern, nullptr);
    hit(wyvern, 1000000);
    noteHazards();
    EXPECT_EQ(firesCreated(), 8);
}

}  // namespace
