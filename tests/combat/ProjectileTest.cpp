/*
 * Launches several kinds of projectile in a running battle and checks which bodies each one hits,
 * how often and with what damage. The targets only record the telegrams sent to them, so a hit is
 * read from its message, sender and value, while the hero is checked by his hit points. A test
 * starts a fight, places targets at offsets from the hero, fires through the world and steps
 * frames. Where a total matters the shot is first flown to its end, because an earlier count could
 * miss later hits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CombatFixture.h"
#include "combat/GameProjectile.h"
#include "combat/ProjectileGengZong.h"
#include "combat/ProjectileLaserLine.h"
#include "combat/ProjectileShortRange.h"
#include "data/GunData.h"
#include "entity/MessageType.h"

namespace {
constexpr float kDamage = 10.0f;
constexpr float kSpeed = 700.0f;
}  // namespace

using ProjectileTest = CombatFixture;

// With pierce 0 the shot ends at the first body; with pierce 1 it goes on and each body gets one
// message. At 700 / 60, about 11.7 points a frame, a shot can spend more than one step inside the
// same body, so the count of 1 also shows that a body is not hit anew in each step.
TEST_F(ProjectileTest, PierceDecidesWhetherABulletStopsAtTheFirstEnemyOrHitsEachOfARowOnce) {
    struct Case {
        float pierce;
        std::vector<int> hitsExpected;
    };
    for (const Case& c : {Case{0.0f, {1, 0, 0}}, Case{1.0f, {1, 1, 1}}}) {
        SCOPED_TRACE(c.pierce);
        ASSERT_NE(startFight(), nullptr);
        std::vector<TargetBot*> row = {target({60, 0}), target({140, 0}), target({220, 0})};
        GameProjectile* shot = world->shoot(1, hero(), Vec2(1, 0), kDamage, kSpeed, c.pierce, 0.0f);
        ASSERT_GT(flyUntilFinished(shot), 0);
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(row[i]->count(Msg_Hit), c.hitsExpected[i]) << "target " << i;
            for (const TargetBot::Received& hit : row[i]->received) {
                EXPECT_EQ(hit.sender, hero()->getID());
                EXPECT_FLOAT_EQ(hit.value, kDamage);
            }
        }
        endBattle();
    }
}

TEST_F(ProjectileTest, CriticalHitSendsTwiceTheDamage) {
    struct Case {
        float crit;
        float damageExpected;
    };
    // Chances of 0 and 1 settle the critical roll beforehand, so the expected values are exact: 10
    // without it, 20 with it.
    for (const Case& c : {Case{0.0f, kDamage}, Case{1.0f, 2 * kDamage}}) {
        SCOPED_TRACE(c.crit);
        ASSERT_NE(startFight(), nullptr);
        TargetBot* enemy = target({80, 0});
        GameProjectile* shot = world->shoot(2, hero(), Vec2(1, 0), kDamage, kSpeed, 0.0f, c.crit);
        ASSERT_GT(flyUntilFinished(shot), 0);
        ASSERT_EQ(enemy->received.size(), 1u);
        EXPECT_FLOAT_EQ(enemy->received[0].value, c.damageExpected);
        endBattle();
    }
}

// At 3000 points a second the shot covers 50 points in a frame of 1/60 s, so the targets at 40 and
// 46 both lie on its first step. That frame gives its one hit to the nearer body; piercing keeps
// the shot alive to reach the other in a later frame.
TEST_F(ProjectileTest, OfTwoEnemiesOnOneFrameSegmentOnlyTheNearerIsHitThatFrame) {
    ASSERT_NE(startFight(), nullptr);
    TargetBot* near = target({40, 0});
    TargetBot* far = target({46, 0});
    GameProjectile* shot = world->shoot(1, hero(), Vec2(1, 0), kDamage, 3000.0f, 1.0f, 0.0f);
    stepFrames(1);
    EXPECT_EQ(near->count(Msg_Hit), 1);
    EXPECT_EQ(far->count(Msg_Hit), 0);
    ASSERT_GT(flyUntilFinished(shot), 0);
    EXPECT_EQ(near->count(Msg_Hit), 1);
    EXPECT_EQ(far->count(Msg_Hit), 1);
}

// However long one frame's flight is, a big body beside its far end is touched.
TEST_F(ProjectileTest, AFastShotTouchesABigBodyBesideTheFarEndOfItsFrameStep) {
    ASSERT_NE(startFight(), nullptr);
    TargetBot* big = target({420, 38}, 40.0f);
    // 30000 / 60 is a step of 500 points. The centre of the body lies 38 points off the line of
    // fire and its radius is 40, so they overlap by a mere 2 points.
    world->shoot(1, hero(), Vec2(1, 0), kDamage, 30000.0f, 1.0f, 0.0f);
    stepFrames(1);
    EXPECT_EQ(big->count(Msg_Hit), 1);
}

TEST_F(ProjectileTest, ShotsPassThroughTheHero) {
    ASSERT_NE(startFight(), nullptr);
    const int heroHp = hero()->getHp();
    TargetBot* shooter = target({-100, 0});
    TargetBot* behindTheHero = target({100, 0});
    shooter->setFacing(Vec2(1, 0));
    // Piercing, as the shot also grazes the target that fires it.
    GameProjectile* shot = world->shoot(9, shooter, Vec2(1, 0), kDamage, kSpeed, 1.0f, 0.0f);
    ASSERT_GT(flyUntilFinished(shot), 0);
    EXPECT_EQ(hero()->getHp(), heroHp);
    EXPECT_EQ(behindTheHero->count(Msg_Hit), 1);
    EXPECT_EQ(behindTheHero->received[0].sender, shooter->getID());
}

// The bystanders are about 61 and 64 points from the victim and the hero is 70, so distance hardly
// explains why his hit points stay the same. The last target, 230 points past the victim, shows
// that the blast has a limit.
TEST_F(ProjectileTest, RocketBlastHurtsEveryoneNearTheImpactButTheHero) {
    ASSERT_NE(startFight(), nullptr);
    const GunData& launcher = DataCenter::getInstance()->getGunData(80);
    const int heroHp = hero()->getHp();
    TargetBot* victim = target({70, 0});
    TargetBot* besideAbove = target({80, 60});
    TargetBot* besideBelow = target({110, -50});
    TargetBot* farAway = target({300, 0});
    GameProjectile* rocket = world->shootRPG(hero(), Vec2(1, 0), launcher);
    ASSERT_GT(flyUntilFinished(rocket), 0);

    ASSERT_EQ(victim->count(Msg_Hit), 1);
    const float blow = victim->received[0].value;
    // shootRPG takes no critical chance from the test, so either result of the roll is allowed.
    // The bystanders are then compared with the victim's own value, as one roll serves the whole
    // blast.
    EXPECT_TRUE(blow == launcher.damagePhysics || blow == 2 * launcher.damagePhysics);
    for (TargetBot* bystander : {besideAbove, besideBelow}) {
        ASSERT_EQ(bystander->count(Msg_Hit), 1);
        EXPECT_FLOAT_EQ(bystander->received[0].value, blow);
    }
    EXPECT_TRUE(farAway->received.empty());
    EXPECT_EQ(hero()->getHp(), heroHp);
}

TEST_F(ProjectileTest, BeamHitsEverythingOnItsLineOnceWhenItsFlashIsOver) {
    ASSERT_NE(startFight(), nullptr);
    const GunData& beamGun = DataCenter::getInstance()->getGunData(84);
    hero()->setFacing(Vec2(1, 0));  // the beam starts ahead of the body along the facing
    std::vector<TargetBot*> line = {target({100, 0}), target({200, 0}), target({300, 0})};
    TargetBot* aside = target({150, 80});
    TargetBot* latecomer = target({250, 120});
    GameProjectile* beam = world->shootLaserLine(hero(), Vec2(1, 0), beamGun);

    // Six frames are 0.1 s. The latecomer is off the line at launch and must still be hit at the
    // end, so the bodies to hit cannot be settled when the beam appears.
    stepFrames(6);
    latecomer->moveTo(hero()->getPosition() + Vec2(250, 0));  // walks into the line after it appeared
    stepFrames(9);  // 0.25 s: still flashing
    for (TargetBot* enemy : line) {
        EXPECT_TRUE(enemy->received.empty());
    }
    EXPECT_FALSE(beam->isFinished());
    stepFrames(3);  // past 2 x 0.1333 s
    line.push_back(latecomer);
    for (TargetBot* enemy : line) {
        EXPECT_EQ(enemy->count(Msg_Hit), 1);
    }
    EXPECT_TRUE(aside->received.empty());
    stepFrames(30);
    EXPECT_EQ(line[0]->count(Msg_Hit), 1);
}

TEST_F(ProjectileTest, HomingBulletTurnsTowardTheNearestEnemyAndFliesStraightWithoutOne) {
    ASSERT_NE(startFight(), nullptr);
    // The speed of 100 passed in has no effect: this kind flies at its own kSpeed.
    GameProjectile* straight = world->shoot(ProjectileGengZong::kKind, hero(), Vec2(0, 1), kDamage, 100, 0, 0);
    EXPECT_FLOAT_EQ(straight->getMaxSpeed(), ProjectileGengZong::kSpeed);
    EXPECT_EQ(static_cast<ProjectileGengZong*>(straight)->getTarget(), nullptr);
    stepFrames(10);
    EXPECT_EQ(straight->getHeading(), Vec2(0, 1));

    TargetBot* enemy = target({200, 0});
    GameProjectile* homing = world->shoot(ProjectileGengZong::kKind, hero(), Vec2(0, 1), kDamage, 100, 0, 0);
    EXPECT_EQ(static_cast<ProjectileGengZong*>(homing)->getTarget(), enemy);
    stepFrames(1);
    // Half-way toward the enemy in one frame: 45 degrees off its first course.
    EXPECT_GT(homing->getHeading().x, 0.6f);
    ASSERT_GT(flyUntilFinished(homing), 0);
    EXPECT_EQ(enemy->count(Msg_Hit), 1);
}

// A shot ends at the first frame that brings it to kReach or beyond. At 420 / 60, or 7 points a
// frame, it stops between 350 and about 357 points from its start, short of the target at 420.
TEST_F(ProjectileTest, FlameAndFrostEndAt350PointsAndHitEachEnemyInTheirPathOnce) {
    struct Case {
        int kind;
        int message;
    };
    for (const Case& c : {Case{104, Msg_Hit}, Case{105, Msg_IceHit}}) {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(startFight(), nullptr);
        TargetBot* first = target({100, 0});
        TargetBot* second = target({200, 0});
        TargetBot* beyond = target({420, 0});
        GameProjectile* shot = world->shoot(c.kind, hero(), Vec2(1, 0), kDamage, 420.0f, 1.0f, 0.0f);
        const Vec2 start = shot->getStartPos();
        ASSERT_GT(flyUntilFinished(shot), 0);
        const float reach = (shot->getPosition() - start).length();
        EXPECT_GE(reach, ProjectileShortRangeBase::kReach);
        EXPECT_LT(reach, ProjectileShortRangeBase::kReach + 420.0f / 60 + 1e-3f);
        EXPECT_EQ(first->count(c.message), 1);
        EXPECT_EQ(second->count(c.message), 1);
        // count looks at one message number only, so the sum of everything received rules out an
        // extra message of another kind.
        EXPECT_EQ(first->received.size() + second->received.size(), 2u);
        EXPECT_TRUE(beyond->received.empty());
        endBattle();
    }
}

TEST_F(ProjectileTest, SpinningAttackFires72BulletsAndEndsItself) {
    ASSERT_NE(startFight(), nullptr);
    Node* carrier = Node::create();
    carrier->setTag(20000);
    carrier->setPosition(hero()->getPosition() + Vec2(50, 50));
    world->getRootNode()->addChild(carrier);
    int fired = 0;
    std::vector<float> damages;
    // vrilleShoot is called by hand and no frame is stepped, so each new bullet is still where it
    // was made and is the last in the list. The limit of 100 ends the loop should the carrier go
    // on firing.
    while (carrier->getParent() != nullptr && fired < 100) {
        const size_t before = world->getProjectiles().size();
        world->vrilleShoot(carrier);
        if (world->getProjectiles().size() > before) {
            GameProjectile* bullet = world->getProjectiles().back();
            EXPECT_EQ(bullet->getPosition(), hero()->getPosition() + Vec2(50, 50));
            damages.push_back(bullet->getDamage());
            ++fired;
        }
    }
    EXPECT_EQ(fired, 72);
    EXPECT_EQ(carrier->getParent(), nullptr);
    ASSERT_EQ(damages.size(), 72u);
    EXPECT_FLOAT_EQ(damages[35], 2000.0f);
    EXPECT_FLOAT_EQ(damages[36], 1000.0f);
}
