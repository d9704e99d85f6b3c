/*
 * Steps a battle frame by frame around one zombie placed at a chosen distance from the hero, and
 * checks how its states give way to each other. Walking turns into an attack when the hero is in
 * reach, and a hit forces a flinch that stops both, except on carriers. Further tests follow hp
 * into speed, ice, payout, the prints left on the ground and reuse from the pool. The state
 * objects are shared singletons, so the current state is checked by comparing pointers. A quiet
 * campaign must be running before an enemy is created.
 */
#include <gtest/gtest.h>

#include "battle/EffectSprite.h"
#include "battle/HeadlessBattleFixture.h"
#include "combat/BloodBar.h"
#include "profile/DataCenter.h"
#include "enemies/Zombie.h"
#include "engine/Sprite.h"

using ZombieTest = HeadlessBattleFixture;

namespace {

// Gives null both for a missing enemy and for one of another type, so the one assertion after each
// call covers both.
Zombie* asZombie(GameBot* enemy) { return dynamic_cast<Zombie*>(enemy); }

}  // namespace

TEST_F(ZombieTest, ChasesTheHeroFromItsFirstFrame) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    Zombie* zombie = asZombie(enemyNextToHero(1, 300));
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->getStateMachine()->CurrentState(), ZombieStateWalk::getInstance());
    EXPECT_EQ(zombie->getTarget(), hero());
    const float before = zombie->getPosition().distance(hero()->getPosition());
    battle->stepSeconds(1);
    const float after = zombie->getPosition().distance(hero()->getPosition());
    // Asks for at least 20 points of progress in the second, so that mere jitter does not pass as
    // a chase.
    EXPECT_LT(after, before - 20);
    // The body sprite walks along with the enemy node.
    EXPECT_EQ(zombie->getBodySprite()->getPosition(), zombie->getPosition());
}

TEST_F(ZombieTest, SwingsWhenInReachAndHurtsTheHeroHalfWayThrough) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    hero()->setPosition(Vec2(600, 600));
    // Facing the hero (heading straight left) within reach: hero radius + 32.
    Zombie* zombie = asZombie(enemyNextToHero(1, hero()->getBoundingRadius() + 20));
    ASSERT_NE(zombie, nullptr);
    zombie->setHeading(Vec2(-1, 0));
    const int heroHp = hero()->getHp();
    // A single frame is enough to go from Walk to Attack, and the later frame counts start from
    // here.
    battle->stepFrames(1);
    EXPECT_EQ(zombie->getStateMachine()->CurrentState(), ZombieStateAttack::getInstance());
    EXPECT_EQ(zombie->getCurAnimation(), Enemy::kAttackAnimation);
    battle->stepFrames(10);
    EXPECT_EQ(hero()->getHp(), heroHp);  // 13/60 s has not passed yet
    // Now 15 frames into the swing, past the blow at 13, so exactly one blow has landed.
    battle->stepFrames(5);
    EXPECT_EQ(hero()->getHp(), heroHp - static_cast<int>(zombie->getData().damage));
    // After the 26/60 s swing it is back in Walk, and, the hero still in reach and in front, swings again.
    const int once = hero()->getHp();
    // At 29 frames the first swing is over and the second has only begun. Its blow is due at about
    // 26 + 13 = 39.
    battle->stepFrames(14);
    EXPECT_EQ(hero()->getHp(), once);
    // At 45 frames the second blow has landed, while a third would not be due before about 65.
    battle->stepFrames(16);
    EXPECT_EQ(hero()->getHp(), once - static_cast<int>(zombie->getData().damage));
}

TEST_F(ZombieTest, ASwingWhoseTargetSteppedAwayDealsNothing) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    hero()->setPosition(Vec2(600, 600));
    Zombie* zombie = asZombie(enemyNextToHero(1, hero()->getBoundingRadius() + 20));
    ASSERT_NE(zombie, nullptr);
    zombie->setHeading(Vec2(-1, 0));
    const int heroHp = hero()->getHp();
    // Two frames put the zombie into its swing but leave the half-way point ahead, so the hero can
    // still get away.
    battle->stepFrames(2);
    ASSERT_EQ(zombie->getStateMachine()->CurrentState(), ZombieStateAttack::getInstance());
    hero()->setPosition(Vec2(900, 900));
    // Thirty frames outlast the whole 26-frame swing. Reach when the swing started is therefore
    // not enough to deal damage.
    battle->stepFrames(30);
    EXPECT_EQ(hero()->getHp(), heroHp);
}

TEST_F(ZombieTest, HitsFlinchForAFractionOfASecondAndRepeatedHitsKeepItStanding) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    Zombie* zombie = asZombie(enemyNextToHero(1, 300));
    ASSERT_NE(zombie, nullptr);
    battle->stepFrames(5);
    hit(zombie, 1);
    EXPECT_EQ(zombie->getStateMachine()->CurrentState(), ZombieStateGetHurt::getInstance());
    EXPECT_EQ(zombie->getVelocity(), Vec2());
    // The body animation is held along with the movement, and has to be released when the flinch
    // ends.
    EXPECT_TRUE(zombie->getBodyTrack().isPaused());

    // A hit every 0.2 s: it never gets going again.
    const Vec2 standing = zombie->getPosition();
    for (int i = 0; i < 10; ++i) {
        // The gap is shorter than the 0.3 s flinch, so each hit lands while the zombie is still
        // flinching and must start the time anew. If it did not, the zombie would be walking again
        // at the second check, 0.4 s after the first hit.
        battle->stepSeconds(0.2f);
        EXPECT_EQ(zombie->getStateMachine()->CurrentState(), ZombieStateGetHurt::getInstance());
        hit(zombie, 1);
    }
    EXPECT_EQ(zombie->getPosition(), standing);

    // Left alone it walks again after 0.3 s, its walk animation running.
    battle->stepSeconds(0.35f);
    EXPECT_EQ(zombie->getStateMachine()->CurrentState(), ZombieStateWalk::getInstance());
    EXPECT_TRUE(zombie->getBodyTrack().isRunning());
    EXPECT_FALSE(zombie->getBodyTrack().isPaused());
    // Kept to prove that the animation really advances: a track could report that it is running
    // and still show the same frame.
    const SpriteFrame* shown = zombie->getBody()->getSpriteFrame();
    battle->stepSeconds(0.1f);
    EXPECT_NE(zombie->getBody()->getSpriteFrame(), shown);
}

TEST_F(ZombieTest, AFlinchCutsASwingShort) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    hero()->setPosition(Vec2(600, 600));
    Zombie* zombie = asZombie(enemyNextToHero(1, hero()->getBoundingRadius() + 20));
    ASSERT_NE(zombie, nullptr);
    zombie->setHeading(Vec2(-1, 0));
    const int heroHp = hero()->getHp();
    battle->stepFrames(3);
    ASSERT_EQ(zombie->getStateMachine()->CurrentState(), ZombieStateAttack::getInstance());
    hit(zombie, 1);
    // The flinch takes about 18 of these 20 frames, so even a fresh swing started afterwards has
    // no time to reach its own blow. Lost hp could only come from the swing that was cut short.
    battle->stepFrames(20);  // past the half-way check of the swing
    EXPECT_EQ(hero()->getHp(), heroHp);
}

TEST_F(ZombieTest, CarriersNeverFlinch) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    for (int id : {9, 10, 11}) {
        Zombie* carrier = asZombie(enemyNextToHero(id, 300));
        ASSERT_NE(carrier, nullptr);
        // Lets the carrier take a frame before the hit, so that it is struck while walking.
        battle->stepFrames(1);
        hit(carrier, 1);
        EXPECT_EQ(carrier->getStateMachine()->CurrentState(), ZombieStateWalk::getInstance()) << id;
    }
}

TEST_F(ZombieTest, DamageTruncatesAndAnExactKillKills) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    Zombie* zombie = asZombie(enemyNextToHero(1, 300));
    ASSERT_NE(zombie, nullptr);
    const int full = static_cast<int>(zombie->getData().hp);
    // The remaining hp is cut to a whole number: 100 - 0.5 = 99.5 becomes 99, so half a point of
    // damage costs a full one.
    hit(zombie, 0.5f);
    EXPECT_EQ(zombie->getHp(), full - 1);
    // Takes exactly what is left, since reaching 0 must already count as death.
    hit(zombie, static_cast<float>(full - 1));
    EXPECT_EQ(zombie->getHp(), 0);
    EXPECT_TRUE(zombie->isDead());
    // Once dead, hits are not taken.
    damage = 5;
    // Sent straight to the zombie, because the return value tells whether the message was taken.
    // The telegram carries a pointer to the damage, not the number.
    Telegram late{hero()->getID(), zombie->getID(), Msg_Hit, 0, &damage};
    EXPECT_FALSE(zombie->handleMessage(late));
}

TEST_F(ZombieTest, GetsFasterAsItLosesHp) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    Zombie* zombie = asZombie(enemyNextToHero(1, 300));
    ASSERT_NE(zombie, nullptr);
    const EnemyData& record = zombie->getData();
    // Integer division rounds an odd hp down, so the expected speed is worked out from the hp
    // actually left, not from an assumed half.
    const int half = static_cast<int>(record.hp) / 2;
    hit(zombie, static_cast<float>(half));
    const float lost = (record.hp - static_cast<float>(zombie->getHp())) / record.hp;
    // Speed rises in a straight line with the share of hp lost. With a speed of 20, a maximum of
    // 40 and half the hp gone it would be 20 + 20 * 0.5 = 30.
    EXPECT_FLOAT_EQ(zombie->getMaxSpeed(), record.speed + (record.maxSpeed - record.speed) * lost);
    EXPECT_FLOAT_EQ(zombie->getSpeed(), zombie->getMaxSpeed());
}

TEST_F(ZombieTest, IceHalvesTheSpeedForThreeSecondsAndASecondIceHitRestartsIt) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    Zombie* zombie = asZombie(enemyNextToHero(9, 300));  // a carrier: no flinch in the way
    ASSERT_NE(zombie, nullptr);
    const Color3B origin = zombie->getOriginColor();
    hit(zombie, 1, Msg_IceHit);
    EXPECT_TRUE(zombie->isFrozen());
    EXPECT_FLOAT_EQ(zombie->getSpeed(), zombie->getMaxSpeed() / 2);
    // The red flash of the hit comes and goes; the body stays blue.
    battle->stepSeconds(0.1f);
    EXPECT_EQ(zombie->getBodySprite()->getColor(), Enemy::kFrozenTint);
    battle->stepSeconds(2);
    hit(zombie, 1, Msg_IceHit);
    // This is 4.1 s after the first ice hit but only 2 s after the second, so still being frozen
    // proves the restart. The next 1.1 s bring it to 3.1 s, just past the end.
    battle->stepSeconds(2);
    EXPECT_TRUE(zombie->isFrozen());
    battle->stepSeconds(1.1f);
    EXPECT_FALSE(zombie->isFrozen());
    EXPECT_FLOAT_EQ(zombie->getSpeed(), zombie->getMaxSpeed());
    EXPECT_EQ(zombie->getBodySprite()->getColor(), origin);
}

// Ice slows a carrier but does not hold back its companions, unlike a spawner, whose countdown
// stands still.
TEST_F(ZombieTest, AFrozenCarrierStillBringsItsCompanions) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    Zombie* carrier = asZombie(enemyNextToHero(10, 300));
    ASSERT_NE(carrier, nullptr);
    hit(carrier, 1, Msg_IceHit);
    battle->stepSeconds(1.1f);
    ASSERT_EQ(battleWorld()->getEnemies().size(), 2u);
    // The carrier is entry 0, and the companion that carrier 10 brings has id 3.
    EXPECT_EQ(battleWorld()->getEnemies()[1]->getEnemyId(), 3);
}

TEST_F(ZombieTest, DeathPaysOutOnceAndLeavesABody) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    Zombie* zombie = asZombie(enemyNextToHero(2, 300));
    ASSERT_NE(zombie, nullptr);
    const size_t printsBefore = w->getPrints().size();
    kill(zombie);
    EXPECT_EQ(w->getKilledEnemies(), 1);
    const BattleStatistics& stats = DataCenter::getInstance()->battleStatistics.at(hero()->getID());
    EXPECT_EQ(stats.kills, 1);
    EXPECT_FLOAT_EQ(stats.exp, zombie->getData().exp);
    // The score for a kill is the enemy's full hp from its record.
    EXPECT_FLOAT_EQ(stats.score, zombie->getData().hp);
    // Three blood splashes and the body (tag 2).
    ASSERT_EQ(w->getPrints().size(), printsBefore + 4);
    EXPECT_EQ(w->getPrints().back()->getTag(), 2);
    // The dead zombie leaves the enemy list by the next frame, and that removal must not count the
    // kill again.
    battle->stepFrames(1);
    EXPECT_TRUE(w->getEnemies().empty());
    EXPECT_EQ(w->getKilledEnemies(), 1);
}

TEST_F(ZombieTest, AnIceKillLeavesAFrozenStatue) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    GameBot* zombie = enemyNextToHero(1, 300);
    ASSERT_NE(zombie, nullptr);
    kill(zombie, Msg_IceHit);
    ASSERT_FALSE(w->getPrints().empty());
    // A kill by ice ends with a print of tag 1001 in place of the ordinary body's tag 2.
    EXPECT_EQ(w->getPrints().back()->getTag(), 1001);
}

TEST_F(ZombieTest, APooledEnemyComesBackClean) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    GameWorld* w = battleWorld();
    Zombie* zombie = asZombie(enemyNextToHero(9, 300));
    ASSERT_NE(zombie, nullptr);
    const Color3B origin = zombie->getOriginColor();
    hit(zombie, 5, Msg_IceHit);
    battle->stepFrames(1);
    // The bar must be showing and the ice active before death, or the checks for a clean return
    // below would prove nothing.
    ASSERT_GT(zombie->getBloodBar()->getBackground()->getOpacity(), 0);
    kill(zombie, Msg_IceHit);
    // The dead enemy reaches the pool of its id only when the battle steps, so a frame has to pass
    // before it can be reused.
    battle->stepFrames(1);
    ASSERT_EQ(w->getEnemyPools().at(9).size(), 1u);

    GameBot* again = w->createEnemyByID(9, Vec2(700, 700), false);
    // The same object must come back, which is why the old pointer can be used for all the checks
    // that follow.
    ASSERT_EQ(again, zombie);
    EXPECT_EQ(zombie->getHp(), static_cast<int>(zombie->getData().hp));
    EXPECT_FALSE(zombie->isFrozen());
    EXPECT_FLOAT_EQ(zombie->getFrozenTime(), 0);
    EXPECT_TRUE(zombie->isVisible());
    EXPECT_TRUE(zombie->getBodySprite()->isVisible());
    EXPECT_EQ(zombie->getBodySprite()->getColor(), origin);
    EXPECT_EQ(zombie->getBodySprite()->getPosition(), Vec2(700, 700));
    EXPECT_EQ(zombie->getBloodBar()->getBackground()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(zombie->getHpRate(), 1.0f);
    // It takes up the chase again.
    const float before = zombie->getPosition().distance(hero()->getPosition());
    battle->stepSeconds(1);
    EXPECT_LT(zombie->getPosition().distance(hero()->getPosition()), before);
}
