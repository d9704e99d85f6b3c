/*
 * Checks what enemies have in common: the class chosen for an id, the looks that go with it, the
 * scaling of a record by mode and season, and the messages an enemy refuses. Enemies come straight
 * from Enemy::create where only the finished object matters, and through the battle world or the
 * fixture where speed or message handling is tested. Expected speed, hp and damage are worked out
 * from DataCenter's records rather than written down as absolute numbers.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "battle/HeadlessBattleFixture.h"
#include "profile/DataCenter.h"
#include "enemies/Enemy.h"
#include "enemies/FastZombie.h"
#include "enemies/Zombie.h"
#include "enemies/ZombieSpawn.h"
#include "engine/SpriteBatchNode.h"

using EnemyTest = HeadlessBattleFixture;

TEST_F(EnemyTest, TheFactoryMakesTheKindOfTheId) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    struct Case {
        int id;
        // A reference can be kept here because typeid yields objects that live until the program
        // ends.
        const std::type_info& kind;
    };
    for (const Case& c : {Case{1, typeid(Zombie)}, Case{2, typeid(Zombie)}, Case{9, typeid(Zombie)},
                          Case{11, typeid(Zombie)}, Case{4, typeid(FastZombie)}, Case{20, typeid(ZombieSpawn)},
                          Case{30, typeid(ZombieSpawn)}}) {
        GameBot* enemy = Enemy::create(w, c.id, Vec2());
        ASSERT_NE(enemy, nullptr) << c.id;
        // typeid of the dereferenced pointer gives the dynamic type, so the match must be exact: a
        // class derived from Zombie would fail for id 1.
        EXPECT_EQ(typeid(*enemy), c.kind) << c.id;
        EXPECT_EQ(enemy->getEnemyId(), c.id);
        EXPECT_EQ(enemy->getType(), 1);
    }
    // The record's sheet gets the record's z-order.
    const EnemyData& record = DataCenter::getInstance()->getEnemyDataById(1);
    EXPECT_EQ(w->getSpriteBatchNodeByName(record.batchNodeName, 0)->getLocalZOrder(), record.zOrder);
    // Ids without a kind create nothing.
    EXPECT_EQ(Enemy::create(w, 12, Vec2()), nullptr);
    EXPECT_EQ(Enemy::create(w, 0, Vec2()), nullptr);
}

TEST_F(EnemyTest, ZombieLooksFollowTheirId) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    struct Case {
        int id;
        float scale;
        Color3B tint;
        float barScale;
    };
    const Color3B none{255, 255, 255};
    for (const Case& c : {Case{1, 0.8f, none, 0.5f}, Case{2, 0.9f, {99, 99, 99}, 0.6f}, Case{9, 1.1f, none, 0.6f},
                          Case{10, 1.1f, {112, 233, 127}, 0.6f}, Case{11, 1.1f, {255, 96, 15}, 0.6f}}) {
        GameBot* zombie = Enemy::create(battleWorld(), c.id, Vec2());
        ASSERT_NE(zombie, nullptr);
        EXPECT_FLOAT_EQ(zombie->getBodySprite()->getScale(), c.scale) << c.id;
        EXPECT_EQ(zombie->getBodySprite()->getColor(), c.tint) << c.id;
        EXPECT_EQ(zombie->getOriginColor(), c.tint) << c.id;
        EXPECT_FLOAT_EQ(zombie->getBloodBarScale(), c.barScale) << c.id;
        EXPECT_EQ(zombie->getBloodBarOffset(), Vec2(0, 20)) << c.id;
        EXPECT_EQ(zombie->getBodySprite()->getAnchorPoint(), Vec2(0.5f, 0.36f)) << c.id;
    }
}

TEST_F(EnemyTest, RecordsAreScaledByModeAndSeason) {
    DataCenter* profile = DataCenter::getInstance();
    struct Case {
        int mode;
        int season;
        int id;
        float hp, speed, damage;
    };
    // Each row gives mode, season, id and the expected factors. The mode 2 rows fit hp 1 + 3 *
    // season and speed 1 + 0.3 * season, so season 3 gives 10 and 1.9; damage grows by 0.2 per
    // season for ids 1 and 2 but not for 35 and 40. In mode 1 hp gains 0.5 per season after the
    // first, so season 4 gives 2.5. The rows for modes 3 and 5 change nothing.
    const Case cases[] = {
        {2, 3, 1, 10, 1.9f, 1.6f},  {2, 1, 2, 4, 1.3f, 1.2f},  {2, 3, 35, 10, 1.9f, 1},
        {2, 2, 40, 7, 1.6f, 1},     {1, 1, 1, 1, 1, 1},        {1, 4, 1, 2.5f, 1, 1},
        {1, 2, 8, 1.5f, 1, 1},      {3, 5, 1, 1, 1, 1},        {5, 3, 80, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " season " << c.season << " id " << c.id);
        // The scaling takes mode and season from the profile, not from arguments, so both must be
        // set before the call.
        profile->currMode = c.mode;
        profile->currSeason = c.season;
        const EnemyData& original = profile->getEnemyDataById(c.id);
        // The record is changed in place, so a copy is scaled and the original stays as the base
        // for the comparison.
        EnemyData scaled = original;
        Enemy::changeEnemyDataByMode(scaled);
        EXPECT_FLOAT_EQ(scaled.hp, original.hp * c.hp);
        EXPECT_FLOAT_EQ(scaled.speed, original.speed * c.speed);
        EXPECT_FLOAT_EQ(scaled.damage, original.damage * c.damage);
        EXPECT_FLOAT_EQ(scaled.maxSpeed, original.maxSpeed);
    }
}

TEST_F(EnemyTest, TDEnemiesKeepTheirTableSpeed) {
    ASSERT_NE(begin(GameWorld::kModeTD), nullptr);
    GameBot* enemy = battleWorld()->createTDEnemyByID(1, Vec2(2000, 300));
    ASSERT_NE(enemy, nullptr);
    // Equality with the record leaves no room for a random spread like the one a FastZombie's
    // speed gets.
    EXPECT_FLOAT_EQ(enemy->getMaxSpeed(), DataCenter::getInstance()->getEnemyDataById(1).speed);
}

TEST_F(EnemyTest, OtherMessagesAreNotTaken) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameBot* zombie = enemyNextToHero(1, 300);
    ASSERT_NE(zombie, nullptr);
    const int hp = zombie->getHp();
    for (int kind : {Msg_AcidHit, Msg_HeroDead, Msg_StartRun, Msg_JumpAttack, Msg_PickProp}) {
        damage = 10;
        Telegram telegram{hero()->getID(), zombie->getID(), kind, 0, &damage};
        // A valid damage amount is attached, so the refusal must come from the kind of message and
        // not from missing data.
        EXPECT_FALSE(zombie->handleMessage(telegram)) << kind;
    }
    EXPECT_EQ(zombie->getHp(), hp);
}
