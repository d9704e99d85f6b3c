/*
 * Checks enemies that stand still and breed others, using a stepped battle with no display. Their
 * records reuse two fields: damage holds the id of the enemy to produce and turnRate the seconds
 * between two births. The tests follow the countdown from record to newborn, stop it with ice,
 * kill a spawner to see what it leaves, and repeat the breeding in expert mode, where scaling must
 * not touch the id.
 */
#include <gtest/gtest.h>

#include "battle/EffectSprite.h"
#include "battle/HeadlessBattleFixture.h"
#include "combat/BloodBar.h"
#include "enemies/ZombieSpawn.h"
#include "engine/Sprite.h"
#include "profile/DataCenter.h"

using ZombieSpawnTest = HeadlessBattleFixture;

TEST_F(ZombieSpawnTest, ProducesItsRecordsEnemyEveryIntervalAndIceStopsIt) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    auto* grave = dynamic_cast<ZombieSpawn*>(w->createEnemyByID(25, Vec2(400, 400), false));
    ASSERT_NE(grave, nullptr);
    EXPECT_EQ(grave->getSpawnType(), ZombieSpawn::Type::Green);
    // This tint is the grave's own colour, which has to return once the ice has worn off.
    EXPECT_EQ(grave->getBodySprite()->getColor(), (Color3B{112, 233, 127}));
    EXPECT_FALSE(grave->getBloodBar()->getAutoHide());
    const EnemyData& record = grave->getData();
    const int produced = static_cast<int>(record.damage);
    const float interval = record.turnRate;
    ASSERT_GT(interval, 0);
    // Read after the grave was created, so the later rise by one is the newborn alone.
    const int total = w->getTotalEnemies();

    // Stops 0.1 s short of the interval, then steps 0.2 s to end 0.1 s past it, so the birth is
    // pinned to that window.
    battle->stepSeconds(interval - 0.1f);
    EXPECT_EQ(w->getEnemies().size(), 1u);
    battle->stepSeconds(0.2f);
    ASSERT_EQ(w->getEnemies().size(), 2u);
    EXPECT_EQ(w->getEnemies()[1]->getEnemyId(), produced);
    EXPECT_EQ(w->getTotalEnemies(), total + 1);
    // It never moves.
    EXPECT_EQ(grave->getPosition(), Vec2(400, 400));

    // Frozen for 3 s, the countdown stands still too.
    hit(grave, 1, Msg_IceHit);
    EXPECT_EQ(grave->getBodySprite()->getColor(), Enemy::kFrozenTint);
    const float countdown = grave->getSpawnCountdown();
    battle->stepSeconds(2.9f);
    EXPECT_FLOAT_EQ(grave->getSpawnCountdown(), countdown);
    // Of the 3 s of ice 0.1 s is left here. The step uses that up, runs the whole remaining
    // countdown and goes 0.1 s beyond, enough for exactly one more birth.
    battle->stepSeconds(0.2f + countdown);
    EXPECT_EQ(w->getEnemies().size(), 3u);
    EXPECT_EQ(grave->getBodySprite()->getColor(), (Color3B{112, 233, 127}));
}

TEST_F(ZombieSpawnTest, DiesWithoutPayingAndLeavesBlood) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    GameBot* grave = w->createEnemyByID(20, Vec2(400, 400), false);
    ASSERT_NE(grave, nullptr);
    // Counted before the kill, so that a dropped prop would show as a difference.
    const size_t props = w->getProps().size();
    kill(grave);
    EXPECT_TRUE(grave->isDead());
    EXPECT_EQ(w->getKilledEnemies(), 0);
    EXPECT_EQ(w->getProps().size(), props);
    ASSERT_FALSE(w->getPrints().empty());
    EXPECT_EQ(w->getPrints().back()->getTag(), 1);
}

// Spawners and eggs keep the bred id in `damage`: the expert scaling must breed what campaign breeds.
TEST_F(ZombieSpawnTest, ExpertSpawnersAndEggsBreedTheEnemiesOfTheirCampaignTwins) {
    overrideResource("data/x4_1.xml", waveFile({{1, 100000, 1, 1}}));
    ASSERT_NE(begin(GameWorld::kModeExpert, 4, 1), nullptr);
    GameWorld* w = battleWorld();
    for (int enemyId : {20, 25, 30, 35, 40}) {
        SCOPED_TRACE(enemyId);
        const float campaignDamage = DataCenter::getInstance()->getEnemyDataById(enemyId).damage;
        // The cast goes to Enemy, not ZombieSpawn, because the list mixes spawners with eggs.
        auto* breeder = dynamic_cast<Enemy*>(w->createEnemyByID(enemyId, hero()->getPosition() + Vec2(300, 0), false));
        ASSERT_NE(breeder, nullptr);
        // Equality must be exact, as the value is an id: doubling a 3 would breed enemy 6. The
        // higher hp on the next line shows that expert scaling did reach this enemy.
        EXPECT_EQ(breeder->getData().damage, campaignDamage);
        EXPECT_GT(breeder->getData().hp, DataCenter::getInstance()->getEnemyDataById(enemyId).hp);
    }
    // A grave's brood in the expert battle itself, on a field of its own.
    for (int round = 0; round < 3; ++round) {  // the eggs hatch as they die
        killAll();
        battle->stepFrames(1);
    }
    ASSERT_TRUE(w->getEnemies().empty());
    auto* grave = dynamic_cast<ZombieSpawn*>(w->createEnemyByID(30, hero()->getPosition() + Vec2(-300, 0), false));
    ASSERT_NE(grave, nullptr);
    // Allows one second more than the interval before giving up.
    ASSERT_TRUE(battle->runUntil([&] { return w->getEnemies().size() > 1; }, grave->getData().turnRate + 1));
    EXPECT_EQ(w->getEnemies()[1]->getEnemyId(), static_cast<int>(DataCenter::getInstance()->getEnemyDataById(30).damage));
}
