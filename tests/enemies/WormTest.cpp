/*
 * Checks that a Worm bursts on reaching the hero and books the kill under its own id, and that an
 * ice hit costs it hp without freezing or slowing it.
 */
#include "enemies/Worm.h"

#include "profile/DataCenter.h"
#include "enemies/EnemyKindFixture.h"

namespace {

class WormTest : public EnemyKindFixture {};

TEST_F(WormTest, ExplodesOnTheHeroAndIsBookedAsItsOwnKiller) {
    ASSERT_NE(beginQuiet(), nullptr);
    for (int enemyId : {5, 6}) {
        // Five points from the hero is close enough for the worm to burst within two frames.
        Worm* worm = spawn<Worm>(enemyId, Vec2(5, 0));
        ASSERT_NE(worm, nullptr);
        const int lostBefore = heroHpLost();
        run(2 * kFrame);
        EXPECT_FALSE(inBattle(worm)) << enemyId;
        EXPECT_EQ(heroHpLost() - lostBefore, static_cast<int>(worm->getData().damage)) << enemyId;
        EXPECT_EQ(DataCenter::getInstance()->battleStatistics[worm->getID()].kills, 1) << enemyId;
    }
}

TEST_F(WormTest, IceOnlyDamagesAndAHitMakesItFlinch) {
    ASSERT_NE(beginQuiet(), nullptr);
    Worm* worm = spawn<Worm>(5, Vec2(-800, 0));
    ASSERT_NE(worm, nullptr);
    hit(worm, 1, Msg_IceHit);
    EXPECT_FALSE(worm->isFrozen());
    EXPECT_FLOAT_EQ(worm->getSpeed(), worm->getMaxSpeed());
    EXPECT_EQ(worm->getHp(), static_cast<int>(worm->getData().hp) - 1);
    EXPECT_TRUE(isIn<WormStateGetHurt>(worm));
    // The checks at 0.25 s and 0.35 s bracket the end of the flinch.
    run(0.25f);
    EXPECT_TRUE(isIn<WormStateGetHurt>(worm));
    run(0.1f);
    EXPECT_TRUE(isIn<WormStateWalk>(worm));
}

}  // namespace
