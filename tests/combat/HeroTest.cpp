/*
 * Checks the hero's damage, healing, reloading, auto-aim and flame jet in a running battle. Most
 * tests prepare the profile first, because startFight() builds the hero from it, then act on the
 * hero and step frames so that timers and shooting advance. Damage goes in as telegrams through
 * deliver(), and results are read from the hero, the profile's ammunition counts and the recording
 * handler. Tests that loop over several battles call endBattle() before starting the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CombatFixture.h"
#include "battle/Prop.h"
#include "data/GunData.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "entity/BaseGameEntity.h"
#include "entity/EntityManager.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"
#include "entity/Telegram.h"

namespace {
// Stands in the registry under the hero's identity, remembers the kinds of the telegrams sent to
// the hero and hands each on to it.
class HeroMailbox : public BaseGameEntity {
public:
    explicit HeroMailbox(Hero* hero) : hero(hero) {}
    int getID() const override { return hero->getID(); }
    bool handleMessage(const Telegram& telegram) override {
        // Recorded before forwarding, because the hero sends its death telegram while still
        // handling the hit. The other way round, the death would be listed first.
        received.push_back(telegram.msg);
        return hero->handleMessage(telegram);
    }

    Hero* hero;
    std::vector<int> received;
};

class HeroTest : public CombatFixture {
protected:
    // A hero with this much HP (and as its maximum).
    Hero* startWithHp(int maxHp) {
        // Has to be set before the battle starts, since the hero takes its HP from the profile
        // then.
        heroData().maxHp = maxHp;
        return startFight();
    }

    // A telegram with its damage, as an enemy or a puddle sends it; false when refused.
    bool deliver(int message, float damage) {
        Telegram telegram;
        telegram.receiver = hero()->getID();
        telegram.msg = message;
        // Points at this function's own parameter, so the damage is readable only during the call
        // below.
        telegram.extraInfo = &damage;
        // Calls the hero directly, without the dispatcher or the registry.
        return hero()->handleMessage(telegram);
    }
};
}  // namespace

TEST_F(HeroTest, HitsTruncateTheHpAndReportItToTheScreen) {
    struct Case {
        int hp;
        float damage;
        int hpExpected;
    };
    // 100 - 15.7 = 84.3 is cut to 84, and 10 - 9.5 = 0.5 to 0, which is already fatal. Damage
    // beyond the remaining HP stops at 0.
    for (const Case& c : {Case{100, 15.7f, 84}, Case{100, 30.0f, 70}, Case{10, 9.5f, 0}, Case{10, 40.0f, 0}}) {
        SCOPED_TRACE(c.damage);
        ASSERT_NE(startWithHp(c.hp), nullptr);
        EXPECT_TRUE(deliver(Msg_Hit, c.damage));
        EXPECT_EQ(hero()->getHp(), c.hpExpected);
        ASSERT_EQ(handler.hurts.size(), 1u);
        // The percentage follows from the truncated HP: 84 of 100 is reported as 84, not 84.3.
        EXPECT_FLOAT_EQ(handler.hurts[0].percent, c.hpExpected * 100.0f / c.hp);
        EXPECT_EQ(handler.hurts[0].kind, 1);
        EXPECT_FLOAT_EQ(hero()->getHpRing()->getPercentage(), c.hpExpected * 100.0f / c.hp);
        // The handler belongs to the fixture and outlives each battle, so old reports would break
        // the count of one in the next round.
        handler.hurts.clear();
        endBattle();
    }
}

TEST_F(HeroTest, FatalHitSendsTheDeathTelegramToItselfAndRefusesFurtherDamage) {
    ASSERT_NE(startWithHp(10), nullptr);
    HeroMailbox mailbox(hero());
    // The mailbox answers with the hero's own ID, so the hero has to leave the registry before the
    // mailbox can take its place.
    EntityManager::Instance()->RemoveEntity(hero());
    EntityManager::Instance()->RegisterEntity(&mailbox);
    float damage = 9.5f;
    MessageDispatcher::Instance()->DispatchMsg(0.0, 0, hero()->getID(), Msg_Hit, &damage);
    // The mailbox is a local object and must be out of the registry before it is destroyed. The
    // death telegram therefore has to arrive within the dispatch above.
    EntityManager::Instance()->RemoveEntity(&mailbox);
    EntityManager::Instance()->RegisterEntity(hero());
    ASSERT_EQ(hero()->getHp(), 0);
    EXPECT_EQ(mailbox.received, (std::vector<int>{Msg_Hit, Msg_HeroDead}));
    ASSERT_EQ(handler.hurts.size(), 1u);
    EXPECT_FLOAT_EQ(handler.hurts[0].percent, 0.0f);
    EXPECT_TRUE(hero()->isDead());

    // A dead hero still answers true; the refusal shows in the unchanged HP and the missing second
    // report.
    EXPECT_TRUE(deliver(Msg_Hit, 5.0f));
    EXPECT_EQ(handler.hurts.size(), 1u);
    EXPECT_EQ(hero()->getHp(), 0);
}

TEST_F(HeroTest, AcidHurtsAtMostOnceEveryCooldown) {
    ASSERT_NE(startWithHp(100), nullptr);
    EXPECT_TRUE(deliver(Msg_AcidHit, 5.0f));
    stepSeconds(0.2f);
    // Within the cooldown the telegram itself is turned down, so the result is false and no report
    // is made.
    EXPECT_FALSE(deliver(Msg_AcidHit, 5.0f));
    EXPECT_EQ(hero()->getHp(), 95);
    ASSERT_EQ(handler.hurts.size(), 1u);
    EXPECT_EQ(handler.hurts[0].kind, 2);
    // A whole cooldown on top of the 0.2 seconds already passed, so the next hit falls clearly
    // outside it.
    stepSeconds(Hero::kAcidCooldown);
    EXPECT_TRUE(deliver(Msg_AcidHit, 5.0f));
    EXPECT_EQ(hero()->getHp(), 90);
}

TEST_F(HeroTest, ShieldAndInvulnerabilityRefuseDamageUntilTheyRunOut) {
    ASSERT_NE(startWithHp(100), nullptr);
    hero()->useProp(Prop::Shield, hero()->getPosition(), 1);
    hero()->useProp(Prop::Speed, hero()->getPosition(), 1);
    EXPECT_FLOAT_EQ(hero()->getSpeed(), 2 * hero()->getMaxSpeed());
    // Under the shield both telegrams count as handled although they cost no HP, unlike acid
    // during its cooldown.
    EXPECT_TRUE(deliver(Msg_Hit, 50.0f));
    EXPECT_TRUE(deliver(Msg_AcidHit, 50.0f));
    EXPECT_EQ(hero()->getHp(), 100);
    EXPECT_TRUE(handler.hurts.empty());

    // The shield fades over its last three seconds.
    stepSeconds(8.0f);
    Sprite* shield = hero()->getShieldSprite();
    ASSERT_NE(shield, nullptr);
    EXPECT_GT(shield->getOpacity(), 100);
    EXPECT_LT(shield->getOpacity(), 255);
    // Brings the total to 10.1 seconds, by which time the shield and the doubled speed have both
    // ended.
    stepSeconds(2.1f);
    EXPECT_FLOAT_EQ(hero()->getSpeed(), hero()->getMaxSpeed());
    deliver(Msg_Hit, 50.0f);
    EXPECT_EQ(hero()->getHp(), 50);

    hero()->setUnhurtPeriodTime();
    deliver(Msg_Hit, 20.0f);
    EXPECT_EQ(hero()->getHp(), 50);
    // The extra tenth of a second steps past the end of the period instead of landing on it.
    stepSeconds(Hero::kUnhurtSeconds + 0.1f);
    deliver(Msg_Hit, 20.0f);
    EXPECT_EQ(hero()->getHp(), 30);
}

TEST_F(HeroTest, HealingFillsUpToTheMaximumAndRecordsTheHpRate) {
    ASSERT_NE(startWithHp(200), nullptr);
    // Down to 170 of 200, so the healing has something to restore and the recorded rate of 1 comes
    // from a refill.
    deliver(Msg_Hit, 30.0f);
    ASSERT_FALSE(hero()->isFullHp());
    hero()->useProp(Prop::Hp, hero()->getPosition(), 1);
    EXPECT_EQ(hero()->getHp(), 200);
    EXPECT_TRUE(hero()->isFullHp());
    EXPECT_FLOAT_EQ(DataCenter::getInstance()->heroBattleStatistics().hpRate, 1.0f);
    EXPECT_FLOAT_EQ(hero()->getHpRing()->getPercentage(), 100.0f);
}

TEST_F(HeroTest, HpRingTurnsFromGreenOverYellowToRed) {
    ASSERT_NE(startFight(), nullptr);
    struct Case {
        float percent;
        Color3B colour;
    };
    // Above 50 percent red rises while green stays full, and below it green falls while red stays
    // full. At 75 and at 25 the moving channel is halfway, 127.5 cut to 127.
    for (const Case& c : {Case{100, {0, 255, 0}}, Case{75, {127, 255, 0}}, Case{50, {255, 255, 0}},
                          Case{25, {255, 127, 0}}, Case{0, {255, 0, 0}}}) {
        hero()->updateProgress(c.percent);
        EXPECT_EQ(hero()->getHpRing()->getColor(), c.colour) << c.percent;
    }
}

TEST_F(HeroTest, ReloadMovesRoundsFromTheStockIntoTheMagazine) {
    constexpr int kSmg = 20;  // magazine of 30, ammunition sold
    struct Case {
        int magazine;
        int stock;
        int magazineExpected;
        int stockExpected;
        bool given;
    };
    holdGun(kSmg, 0);
    ASSERT_NE(startFight(), nullptr);
    ASSERT_EQ(weapon()->getGunId(), kSmg);
    // A magazine of 10 lacks 20 rounds: a stock of 50 leaves 30, a stock of 12 is used up for 22,
    // and an empty stock gives nothing. An overfull magazine of 40 is neither cut nor topped up,
    // yet the call reports true.
    for (const Case& c : {Case{10, 50, 30, 30, true}, Case{10, 12, 22, 0, true}, Case{10, 25, 30, 5, true},
                          Case{10, 0, 10, 0, false}, Case{40, 5, 40, 5, true}}) {
        SCOPED_TRACE(c.stock);
        // giveClip() changes both counts, so each case writes its own starting values.
        heroData().inGameClips[kSmg] = c.magazine;
        heroData().guns[kSmg] = c.stock;
        EXPECT_EQ(hero()->giveClip(weapon()), c.given);
        EXPECT_EQ(magazine(kSmg), c.magazineExpected);
        EXPECT_EQ(heroData().guns[kSmg], c.stockExpected);
    }
    // Unlimited ammunition fills the magazine without touching the stock.
    heroData().packs[HeroData::kUnlimitedAmmoPack] = 1;
    heroData().inGameClips[kSmg] = 3;
    // Fewer than the 27 rounds needed, so a full magazine cannot have come from the stock.
    heroData().guns[kSmg] = 7;
    EXPECT_TRUE(hero()->giveClip(weapon()));
    EXPECT_EQ(magazine(kSmg), 30);
    EXPECT_EQ(heroData().guns[kSmg], 7);
}

TEST_F(HeroTest, AutoAimTurnsTheFacingOntoTheNearestEnemyInRangeFiveTimesASecondExceptInTDMode) {
    struct Case {
        int mode;
        bool turns;
    };
    for (const Case& c : {Case{GameWorld::kModeCampaign, true}, Case{GameWorld::kModeTD, false}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_NE(startFight(c.mode), nullptr);
        const float range = static_cast<float>(weapon()->getGunData()->range);
        // Beyond the gun's range and placed first, so auto-aim has to pass over it and pick the
        // enemy at half range.
        target({range + 20, 0});
        TargetBot* nearest = target({0, -range / 2});
        // A brief pull and release sets the facing straight up, opposite the enemy in range, so a
        // turn cannot be missed.
        hero()->shootOn(Vec2(0, 1));
        hero()->shootOff();
        // Too few frames for the next aiming check, so the facing must not have moved yet; the
        // eight after that carry it past one.
        stepFrames(6);
        EXPECT_EQ(hero()->getFacing(), Vec2(0, 1));
        stepFrames(8);
        const Vec2 expected =
            c.turns ? (nearest->getPosition() - hero()->getPosition()).normalized() : Vec2(0, 1);
        EXPECT_NEAR(hero()->getFacing().x, expected.x, 1e-4f);
        EXPECT_NEAR(hero()->getFacing().y, expected.y, 1e-4f);
        endBattle();
    }
}

TEST_F(HeroTest, EmptyTrialGunUnderAutoShootSignalsEveryFrame) {
    constexpr int kTrialGun = 20;
    heroData().armedGuns[Hero::kTrialSlot] = kTrialGun;
    heroData().currSlotId = Hero::kTrialSlot;
    // One round left: the first of the four frames can fire it, which leaves three to signal the
    // empty gun.
    heroData().inGameClips[kTrialGun] = 1;
    ASSERT_NE(startFight(), nullptr);
    hero()->onStartAutoShoot();
    stepFrames(4);
    EXPECT_EQ(magazine(kTrialGun), 0);
    EXPECT_GE(handler.tryingGunOver, 3);
    // An empty trial gun reports its end instead of starting a reload.
    EXPECT_FALSE(weapon()->isReloading());
}

TEST_F(HeroTest, FlameJetRunsWhileTheFireGunShootsAndStopsOnReleaseAndReload) {
    holdGun(Hero::kFireGunId, 400);
    ASSERT_NE(startFight(), nullptr);
    // The jet does not exist until the gun first shoots.
    EXPECT_EQ(hero()->getFireJet(), nullptr);
    hero()->shootOn(Vec2(1, 0));
    stepFrames(2);
    ParticleSystem* jet = hero()->getFireJet();
    ASSERT_NE(jet, nullptr);
    EXPECT_TRUE(jet->isActive());
    EXPECT_FLOAT_EQ(jet->getAngle(), 90.0f - hero()->getHeroBody()->getRotation());
    // With the hero facing right, the jet sits 25 units ahead of the hero's position and 6 below
    // it.
    EXPECT_EQ(jet->getPosition(), hero()->getPosition() + Vec2(25, 0) + Vec2(0, -6));
    EXPECT_EQ(hero()->getIceJet(), nullptr);

    hero()->shootOff();
    stepFrames(1);
    EXPECT_FALSE(jet->isActive());

    // Starts shooting again, so that the reload is what stops the jet this time and not a release.
    hero()->shootOn(Vec2(1, 0));
    weapon()->reloadBullets();
    stepFrames(1);
    EXPECT_FALSE(jet->isActive());
    // The stopped jet is kept and used again; a new shot does not create another.
    EXPECT_EQ(hero()->getFireJet(), jet);
}
