/*
 * Puts TD enemies on a quiet field and checks where they can be hurt, how they leave at the left
 * end, what a kill books, and how contact, ice and reuse from the pool behave. The tests start
 * with beginQuiet, place an enemy with marcher, and then either hand it a telegram through shoot
 * or let time pass with run. Kills are read from the battle statistics and damage to the hero from
 * its lost hp.
 */
#include "enemies/EnemyTD.h"

#include "profile/DataCenter.h"
#include "enemies/EnemyKindFixture.h"
#include "entity/Telegram.h"

namespace {

class EnemyTDTest : public EnemyKindFixture {
protected:
    EnemyTD* marcher(int enemyId, const Vec2& position) {
        return dynamic_cast<EnemyTD*>(field->createTDEnemyByID(enemyId, position));
    }
    // Returns whether the enemy took the message, which is not the same as losing hp. The telegram
    // carries the address of damage, so the amount has to be stored there before the call.
    bool shoot(EnemyTD* enemy, float amount, int kind = Msg_Hit) {
        damage = amount;
        Telegram telegram;
        telegram.sender = hero()->getID();
        telegram.receiver = enemy->getID();
        telegram.msg = kind;
        telegram.extraInfo = &damage;
        return enemy->handleMessage(telegram);
    }
    // Sums over every entry of the statistics, so a kill counts no matter which id it was booked
    // under.
    int allKills() const {
        int kills = 0;
        for (const auto& [id, statistics] : DataCenter::getInstance()->battleStatistics) {
            kills += statistics.kills;
        }
        return kills;
    }
};

TEST_F(EnemyTDTest, OnlyOnTheFieldCanItBeHurt) {
    ASSERT_NE(beginQuiet(), nullptr);
    struct Case {
        float x;
        bool hurt;
    };
    // The values straddle both edges of the stretch: 1950 and 200 lie outside it, 1899 and 251
    // just inside. Outside, the shot is still reported as taken, but hp stays as it was.
    for (const Case& c : {Case{1950, false}, Case{200, false}, Case{1000, true}, Case{1899, true}, Case{251, true}}) {
        EnemyTD* enemy = marcher(1, Vec2(c.x, 300));
        ASSERT_NE(enemy, nullptr);
        const int hp = enemy->getHp();
        EXPECT_TRUE(shoot(enemy, 10)) << c.x;
        EXPECT_EQ(enemy->getHp(), c.hurt ? hp - 10 : hp) << c.x;
    }
}

TEST_F(EnemyTDTest, IdsOutsideTheModeMakeNothing) {
    ASSERT_NE(beginQuiet(), nullptr);
    // Other tests spawn 7 as a Vampire and 65 as a GolemBoss, yet the TD factory answers both with
    // null.
    EXPECT_EQ(Enemy::createTDEnemy(field, 7), nullptr);
    EXPECT_EQ(Enemy::createTDEnemy(field, 65), nullptr);
    EXPECT_NE(Enemy::createTDEnemy(field, 80), nullptr);
}

TEST_F(EnemyTDTest, MarchesLeftAndVanishesPastTheEndWithoutReward) {
    ASSERT_NE(beginQuiet(), nullptr);
    EnemyTD* enemy = marcher(4, Vec2(400, 300));
    ASSERT_NE(enemy, nullptr);
    const int killsBefore = allKills();
    run(0.5f);
    EXPECT_LT(enemy->getPosition().x, 400);
    EXPECT_FALSE(enemy->isDead());
    ASSERT_TRUE(runUntil([&] { return !inBattle(enemy); }, 10));
    EXPECT_LT(enemy->getPosition().x, EnemyTD::kPathEnd);
    EXPECT_GT(enemy->getPosition().x, EnemyTD::kPathEnd - 5);
    EXPECT_EQ(allKills(), killsBefore);
    EXPECT_EQ(heroHpLost(), 0);
}

TEST_F(EnemyTDTest, AKillPaysOutThroughTheWorld) {
    ASSERT_NE(beginQuiet(), nullptr);
    EnemyTD* enemy = marcher(80, Vec2(1000, 300));
    ASSERT_NE(enemy, nullptr);
    const int killsBefore = allKills();
    EXPECT_TRUE(shoot(enemy, 100000));
    EXPECT_TRUE(enemy->isDead());
    EXPECT_EQ(allKills(), killsBefore + 1);
}

TEST_F(EnemyTDTest, AHeroInThePathTakesItsDamageEveryThreeTenths) {
    ASSERT_NE(beginQuiet(), nullptr);
    struct Case {
        int enemyId;
        float reach;
    };
    for (const Case& c : {Case{1, 15}, Case{9, 20}, Case{45, 30}}) {
        // Stands one point inside the reach under test: for id 1 that is 15 - 1 = 14 points beyond
        // the hero's edge.
        EnemyTD* enemy = marcher(c.enemyId, hero()->getPosition() + Vec2(hero()->getBoundingRadius() + c.reach - 1, 0));
        ASSERT_NE(enemy, nullptr);
        enemy->setMaxSpeed(0);
        const int lostBefore = heroHpLost();
        run(1.0f);
        // Strikes come at about 0, 0.3, 0.6 and 0.9 s, which makes four in one second. The damage
        // is cut to an int before it is multiplied, because each strike takes whole points.
        EXPECT_EQ(heroHpLost() - lostBefore, 4 * static_cast<int>(enemy->getData().damage)) << c.enemyId;
        // The marcher has to be gone before the next case, or its strikes would be added to that
        // case's loss.
        shoot(enemy, 100000);
        run(kFrame);
    }
}

TEST_F(EnemyTDTest, IceHalvesTheMarchForThreeSeconds) {
    ASSERT_NE(beginQuiet(), nullptr);
    EnemyTD* enemy = marcher(1, Vec2(1800, 300));
    ASSERT_NE(enemy, nullptr);
    shoot(enemy, 1, Msg_IceHit);
    EXPECT_TRUE(enemy->isFrozen());
    EXPECT_FLOAT_EQ(enemy->getSpeed(), enemy->getMaxSpeed() / 2);
    // The checks at 2.9 s and 3.1 s bracket the end of the three seconds.
    run(2.9f);
    EXPECT_TRUE(enemy->isFrozen());
    run(0.2f);
    EXPECT_FALSE(enemy->isFrozen());
    EXPECT_FLOAT_EQ(enemy->getSpeed(), enemy->getMaxSpeed());
}

// A marcher killed mid-march and taken back from the pool strikes the hero as a fresh one does.
TEST_F(EnemyTDTest, AReusedMarcherStrikesAsAFreshOne) {
    ASSERT_NE(beginQuiet(), nullptr);
    int lost[2] = {0, 0};
    EnemyTD* first = nullptr;
    for (int life = 0; life < 2; ++life) {
        EnemyTD* enemy = marcher(80, hero()->getPosition() + Vec2(40, 0));
        ASSERT_NE(enemy, nullptr);
        if (life == 0) first = enemy;
        // Both lives must use the same object, otherwise equal losses would say nothing about
        // state left over from the first life.
        EXPECT_EQ(enemy, first);
        const int before = hero()->getHp();
        run(3);
        lost[life] = before - hero()->getHp();
        shoot(enemy, 1e9f);
        run(kFrame);
    }
    EXPECT_GT(lost[0], 0);
    EXPECT_EQ(lost[1], lost[0]);
}

}  // namespace
