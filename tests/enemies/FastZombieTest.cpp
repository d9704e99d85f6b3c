/*
 * Spawns id 4 near the hero and checks its looks, its range of speed, the flinch after a hit and
 * the damage of its first blow.
 */
#include <gtest/gtest.h>

#include "battle/HeadlessBattleFixture.h"
#include "enemies/FastZombie.h"
#include "engine/Sprite.h"

using FastZombieTest = HeadlessBattleFixture;

TEST_F(FastZombieTest, RunsOrangeAndFlinchesLikeAZombie) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    auto* runner = dynamic_cast<FastZombie*>(enemyNextToHero(4, 300));
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->getBodySprite()->getColor(), (Color3B{255, 96, 15}));
    EXPECT_FLOAT_EQ(runner->getBodySprite()->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(runner->getBloodBarScale(), 0.5f);
    EXPECT_EQ(runner->getStateMachine()->CurrentState(), FastZombieStateWalk::getInstance());

    // Its own table speed within the 0.8 to 1.2 spread.
    const float speed = runner->getData().speed;
    // The lower bound may be reached, the upper one may not.
    EXPECT_GE(runner->getMaxSpeed(), speed * 0.8f);
    EXPECT_LT(runner->getMaxSpeed(), speed * 1.2f);

    // Two frames pass first, so the hit meets a runner that is already under way.
    battle->stepFrames(2);
    hit(runner, 1);
    EXPECT_EQ(runner->getStateMachine()->CurrentState(), FastZombieStateGetHurt::getInstance());
    battle->stepSeconds(0.35f);
    EXPECT_EQ(runner->getStateMachine()->CurrentState(), FastZombieStateWalk::getInstance());
}

TEST_F(FastZombieTest, ReachesAndHurtsTheHero) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameBot* runner = enemyNextToHero(4, 200);
    ASSERT_NE(runner, nullptr);
    const int heroHp = hero()->getHp();
    // Stopping at the first loss of hp leaves a single blow to compare. Its damage is cut to an
    // int because hp is counted in whole points.
    ASSERT_TRUE(battle->runUntil([&] { return hero()->getHp() < heroHp; }, 10));
    EXPECT_EQ(hero()->getHp(), heroHp - static_cast<int>(dynamic_cast<Enemy*>(runner)->getData().damage));
}
