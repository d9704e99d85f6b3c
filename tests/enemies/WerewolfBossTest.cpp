/*
 * Checks a WerewolfBoss's leap, during which it cannot be hurt, and the roar that calls vampires
 * at some levels. The leap tests place it 400 points below the hero and wait until it jumps by
 * itself, while the roar test forces the state with changeState. That last test runs once for each
 * pair of level and expected number.
 */
#include "enemies/WerewolfBoss.h"

#include <utility>

#include "enemies/EnemyKindFixture.h"

namespace {

class WerewolfBossTest : public EnemyKindFixture {};

TEST_F(WerewolfBossTest, LeapsFiveShortOfTheHeroAndCannotBeHurtInTheAir) {
    ASSERT_NE(beginQuiet(), nullptr);
    WerewolfBoss* boss = spawn<WerewolfBoss>(60, Vec2(0, -400));
    ASSERT_NE(boss, nullptr);
    boss->setMaxSpeed(0);
    ASSERT_TRUE(runUntil([&] { return isIn<WerewolfBossStateJumpAttack>(boss); }, 3.7f));
    EXPECT_TRUE(boss->isJumping());
    const int hp = boss->getHp();
    // Both kinds of hit are tried in the air: neither may cost hp, and the ice must not freeze it.
    hit(boss, 1000);
    hit(boss, 1000, Msg_IceHit);
    EXPECT_EQ(boss->getHp(), hp);
    EXPECT_FALSE(boss->isFrozen());

    run(1.45f);
    EXPECT_NEAR(boss->getPosition().distance(hero()->getPosition()), WerewolfBoss::kLeapShort, 0.5f);
    // It has come down beside the hero but still counts as jumping. The blow falls within the next
    // 0.2 s, and it can be hurt again once isJumping turns false.
    EXPECT_TRUE(boss->isJumping());
    run(0.2f);
    EXPECT_EQ(heroHpLost(), static_cast<int>(boss->getData().damage));
    ASSERT_TRUE(runUntil([&] { return !boss->isJumping(); }, 0.6f));
    hit(boss, 1000);
    EXPECT_EQ(boss->getHp(), hp - 1000);
}

TEST_F(WerewolfBossTest, AHeroWhoMovedAwayIsNotHitByTheLanding) {
    ASSERT_NE(beginQuiet(), nullptr);
    WerewolfBoss* boss = spawn<WerewolfBoss>(60, Vec2(0, -400));
    ASSERT_NE(boss, nullptr);
    boss->setMaxSpeed(0);
    ASSERT_TRUE(runUntil([&] { return isIn<WerewolfBossStateJumpAttack>(boss); }, 3.7f));
    // The hero moves after the leap has begun, so the blow has to depend on where the hero is at
    // the landing, not at the take-off.
    hero()->setPosition(hero()->getPosition() + Vec2(400, 0));
    run(2.2f);
    EXPECT_EQ(heroHpLost(), 0);
    EXPECT_FALSE(boss->isJumping());
}

class WerewolfPackTest : public WerewolfBossTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WerewolfPackTest, ARoarCallsEightVampiresBehindItOutsideTheFirstStretch) {
    const auto [level, called] = GetParam();
    ASSERT_NE(beginQuiet(1, level), nullptr);
    WerewolfBoss* boss = spawn<WerewolfBoss>(61, Vec2(0, -400));
    ASSERT_NE(boss, nullptr);
    boss->setMaxSpeed(0);
    boss->changeState(WerewolfBossStateRoar::getInstance());
    run(0.95f);
    EXPECT_EQ(countEnemies(7), 0);
    // Stops at the first sight of vampires, before they can walk far from where they appeared. At
    // level 7 none come and the time simply runs out, so the result is left unused and the count
    // decides.
    runUntil([&] { return countEnemies(7) > 0; }, 0.2f);
    ASSERT_EQ(countEnemies(7), called);
    for (GameBot* enemy : field->getEnemies()) {
        if (enemy->getEnemyId() == 7) {
            // 20 out, on the far side from the hero.
            EXPECT_NEAR(enemy->getPosition().distance(boss->getPosition()), 20.0f, 2.0f);
            // The hero stands above the boss, so the far side means a smaller y.
            EXPECT_LT(enemy->getPosition().y, boss->getPosition().y);
        }
    }
    // The roar lasts 61/30 s, then it walks on.
    EXPECT_TRUE(runUntil([&] { return isIn<WerewolfBossStateWalk>(boss); }, 1.2f));
}

// Level 7 calls none and level 8 calls all eight, which covers both sides of the limit.
INSTANTIATE_TEST_SUITE_P(Levels, WerewolfPackTest, ::testing::Values(std::pair{7, 0}, std::pair{8, 8}));

}  // namespace
