/*
 * Checks how a single combatant moves, turns, aims and shows damage. Most tests place a TestBot in
 * a running survive battle, set its velocity and call Update by hand with a chosen time step, so
 * the expected position can be worked out exactly. Effects that take time, such as the blood bar's
 * fade and the hurt flash, are driven with stepFrames and stepSeconds instead. The hero's speed
 * test has a fixture without a started battle, because the weapon has to be chosen first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>

#include "battle/BattleFixture.h"
#include "battle/TestBot.h"
#include "combat/BloodBar.h"
#include "combat/GameWeapon.h"
#include "combat/GameWeaponSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "entity/RandomNumbers.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

class GameBotTest : public BattleFixture {
protected:
    // A combatant placed on the running battle's root node (not in the grid, its cell updates off).
    TestBot* placeBot(const TestBot::Setup& setup, const Vec2& position) {
        TestBot* bot = TestBot::create(world, setup);
        // Has to be off before the first Update, since this bot was never entered in the grid and
        // has no cell to be moved out of.
        bot->getSteering()->setCellSpaceOn(false);
        bot->setPosition(position);
        world->getRootNode()->addChild(bot);
        return bot;
    }

    // The battle must exist before placeBot is used, as the bot is created in its world. If it
    // cannot start, the fatal failure here makes gtest skip the test body.
    void SetUp() override {
        BattleFixture::SetUp();
        ASSERT_NE(startBattle(GameWorld::kModeSurvive), nullptr);
    }
};

TEST_F(GameBotTest, SpeedIsCappedAtTheSpeedLimit) {
    TestBot* bot = placeBot({}, Vec2(500, 500));
    const float limit = bot->getSpeed();
    // A 3-4-5 triangle: the length is five times the limit, so it is cut to the limit while the
    // direction stays (0.6, 0.8).
    bot->setVelocity(Vec2(3 * limit, 4 * limit));
    bot->Update(0.1f);
    EXPECT_NEAR(bot->getVelocity().length(), limit, 1e-3f);
    EXPECT_NEAR(bot->getHeading().x, 0.6f, 1e-5f);
    EXPECT_NEAR(bot->getHeading().y, 0.8f, 1e-5f);
    // The step uses the velocity after the cut: 0.6 of the limit for 0.1 s, not three times the
    // limit.
    EXPECT_NEAR(bot->getPositionX(), 500 + 0.6f * limit * 0.1f, 1e-3f);
    EXPECT_NEAR(bot->getPositionY(), 500 + 0.8f * limit * 0.1f, 1e-3f);
}

TEST_F(GameBotTest, AnAlmostStillCombatantNeitherMovesNorTurns) {
    struct Case {
        float speed;
        bool moves;
    };
    // Squared lengths 9e-6 and 1.6e-5 on either side of the 1e-5 threshold.
    for (const Case c : {Case{0.003f, false}, Case{0.004f, true}}) {
        TestBot* bot = placeBot({}, Vec2(500, 500));
        bot->setVelocity(Vec2(c.speed, 0));
        bot->Update(1.0f);
        EXPECT_EQ(bot->getPositionX() != 500.0f, c.moves) << c.speed;
        // A new bot heads up, so a heading of (1, 0) can only come from having turned.
        EXPECT_EQ(bot->getHeading() == Vec2(1, 0), c.moves) << c.speed;
    }
}

// The bots start 3 points from the limit and walk straight at an edge for 1 s, which would carry
// them far outside. They must stop with their centre one radius, 12, from the edge, and the other
// coordinate must not change.
TEST_F(GameBotTest, TheBodyStaysItsRadiusInsideTheMap) {
    const Size map = world->getMapSize();
    struct Case {
        Vec2 from;
        Vec2 velocity;
        Vec2 expected;
    };
    const Case cases[] = {
        {Vec2(15, 500), Vec2(-100, 0), Vec2(12, 500)},
        {Vec2(500, 15), Vec2(0, -100), Vec2(500, 12)},
        {Vec2(map.width - 15, 500), Vec2(100, 0), Vec2(map.width - 12, 500)},
        {Vec2(500, map.height - 15), Vec2(0, 100), Vec2(500, map.height - 12)},
    };
    for (const Case& c : cases) {
        // The real pace varies around 100, but even the slowest, 80, overshoots the 3 points left.
        TestBot* bot = placeBot({.radius = 12, .speed = 100}, c.from);
        bot->setVelocity(c.velocity);
        bot->Update(1.0f);
        EXPECT_FLOAT_EQ(bot->getPositionX(), c.expected.x);
        EXPECT_FLOAT_EQ(bot->getPositionY(), c.expected.y);
    }
}

TEST_F(GameBotTest, EnemiesFaceWhereTheyWalkAndTheNodeTurnsWithTheFacing) {
    TestBot* enemy = placeBot({}, Vec2(500, 500));
    enemy->setVelocity(Vec2(50, 0));
    enemy->Update(0.1f);
    EXPECT_EQ(enemy->getFacing(), Vec2(1, 0));
    // Rotation is the clockwise angle from straight up, so facing right is 90 degrees and facing
    // left is -90.
    EXPECT_FLOAT_EQ(enemy->getRotation(), 90.0f);

    // Type 0 keeps facing and walking apart: it walks right while it looks left, and the node
    // turns with the look.
    TestBot* heroLike = placeBot({.type = 0}, Vec2(500, 500));
    heroLike->setFacing(Vec2(-1, 0));
    heroLike->setVelocity(Vec2(50, 0));
    heroLike->Update(0.1f);
    EXPECT_EQ(heroLike->getFacing(), Vec2(-1, 0));
    EXPECT_FLOAT_EQ(heroLike->getRotation(), -90.0f);
}

TEST_F(GameBotTest, AFullTurnRateTurnsOntoTheTargetInOneStep) {
    TestBot* bot = placeBot({.turnRate = kPi}, Vec2(500, 500));
    const Vec2 target(500, 300);  // straight behind: facing starts up
    // False means that a turn was needed, even though a turn rate of half a circle finishes it in
    // this very step.
    EXPECT_FALSE(bot->rotateFacingTowardPosition(target));
    EXPECT_NEAR(bot->getFacing().x, 0.0f, 1e-4f);
    EXPECT_NEAR(bot->getFacing().y, -1.0f, 1e-4f);
    EXPECT_TRUE(bot->isFacingTargetPosition(target));
}

TEST_F(GameBotTest, ASmallTurnRateTurnsOneStepTheShortWay) {
    struct Case {
        Vec2 target;
        float expectedAngle;  // of the new heading, anticlockwise from +x
    };
    // Heading up (90 degrees); a target to the right turns clockwise, to the left anticlockwise.
    const Case cases[] = {{Vec2(600, 500), kPi / 2 - 0.1f}, {Vec2(400, 500), kPi / 2 + 0.1f}};
    // One step changes the angle by the turn rate, from about 1.571 to 1.471 for the target on the
    // right and to 1.671 for the one on the left.
    for (const Case& c : cases) {
        TestBot* bot = placeBot({.turnRate = 0.1f}, Vec2(500, 500));
        EXPECT_FALSE(bot->rotateHeadingToFacePosition(c.target));
        EXPECT_NEAR(std::atan2(bot->getHeading().y, bot->getHeading().x), c.expectedAngle, 1e-5f);
        EXPECT_EQ(bot->getFacing(), Vec2(0, 1));  // turning the heading leaves the facing alone
    }
    TestBot* aligned = placeBot({.turnRate = 0.1f}, Vec2(500, 500));
    // Already in line, so the call returns true.
    EXPECT_TRUE(aligned->rotateHeadingToFacePosition(Vec2(500, 900)));
    EXPECT_TRUE(aligned->isHeadingTargetPosition(Vec2(500, 900)));
}

TEST_F(GameBotTest, EachCombatantAimsWithItsOwnFixedError) {
    TestBot* bot = placeBot({}, Vec2(500, 500));
    // About 0.71 away on the diagonal. At so short a distance the aim is returned unchanged.
    const Vec2 near(500.5f, 500.5f);
    EXPECT_EQ(bot->getTargetPosition(near), near);
    const Vec2 far(600, 500);
    const Vec2 aim = bot->getTargetPosition(far);
    // The error grows with distance: direction times distance times scale. At 100 points a scale
    // of 0.5 would shift the aim by 50, and since the scale stays within 0.75 the shift cannot
    // pass 75.
    const Vec2 expected = far + bot->getTargetOffsetDir() * (100 * bot->getTargetOffsetScale());
    EXPECT_NEAR(aim.x, expected.x, 1e-3f);
    EXPECT_NEAR(aim.y, expected.y, 1e-3f);
    EXPECT_LE(aim.distance(far), 75.0f);
    EXPECT_NEAR(bot->getTargetOffsetDir().length(), 1.0f, 1e-5f);
    EXPECT_GE(bot->getTargetOffsetScale(), -0.75f);
    EXPECT_LT(bot->getTargetOffsetScale(), 0.75f);
}

TEST_F(GameBotTest, TheMuzzleIsSixPointsRightOfTheFacing) {
    TestBot* bot = placeBot({}, Vec2(500, 500));
    bot->shootOn(Vec2(0, 1));
    EXPECT_TRUE(bot->getShooting());
    // With the bot facing up, its right is +x, so the muzzle is at 500 + 6.
    EXPECT_EQ(bot->getShootPos(), Vec2(506, 500));
    bot->shootOff();
    EXPECT_FALSE(bot->getShooting());
}

TEST_F(GameBotTest, OutsideTDModeEnemiesWalkAtTheirOwnPace) {
    // Seeded before the bots are made, because the pace is drawn when a bot is created; the same
    // seed gives the same twenty speeds in each run.
    srand48(7);
    std::set<float> speeds;
    for (int i = 0; i < 20; ++i) {
        TestBot* bot = placeBot({.speed = 100}, Vec2(500, 500));
        EXPECT_GE(bot->getMaxSpeed(), 80.0f);
        // A table speed of 100 gives a pace from 80 up to, but not including, 120.
        EXPECT_LT(bot->getMaxSpeed(), 120.0f);
        speeds.insert(bot->getMaxSpeed());
    }
    EXPECT_GT(speeds.size(), 15u);
}

TEST_F(GameBotTest, InTDModeEnemiesKeepTheirTableSpeed) {
    // The fixture has already started a survive battle, which has to end before a TD battle can
    // take its place. placeBot then uses the new world.
    endBattle();
    ASSERT_NE(startBattle(GameWorld::kModeTD), nullptr);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(placeBot({.speed = 100}, Vec2(500, 500))->getMaxSpeed(), 100.0f);
    }
}

// The second hit comes 1 s after the first and must start the two seconds anew. At 1.9 s after it
// the bar is still opaque, at 2.1 s it is fading and at 2.9 s it is gone.
TEST_F(GameBotTest, TheBloodBarStaysUntilTwoSecondsAfterTheLastHit) {
    TestBot* bot = placeBot({}, Vec2(500, 500));
    BloodBar* bar = bot->getBloodBar();
    ASSERT_NE(bar, nullptr);
    Sprite* background = bar->getBackground();
    // The bar hangs on the effect node and not on the bot, so it does not turn with the body. Its
    // position and visibility therefore have to be passed on by the bot, which the tests below
    // check.
    EXPECT_EQ(background->getParent(), world->getEffectNode());
    EXPECT_EQ(background->getOpacity(), 0);

    bot->setHp(80);
    bot->showHurtEffect();
    stepSeconds(1.0f);
    EXPECT_EQ(background->getOpacity(), 255);
    bot->showHurtEffect();
    stepSeconds(1.9f);
    EXPECT_EQ(background->getOpacity(), 255);  // 2.9 s after the first hit
    stepSeconds(0.2f);
    EXPECT_GT(background->getOpacity(), 0);  // fading from 2.01 s after the second hit
    EXPECT_LT(background->getOpacity(), 255);
    stepSeconds(0.8f);
    EXPECT_EQ(background->getOpacity(), 0);
}

// Enemies are pooled and reused, so hiding one has to wipe all traces of the last life from its
// bar: a full percentage, no opacity and no running action, since a fade left over would go on in
// the next life.
TEST_F(GameBotTest, HidingAnEnemyResetsItsBarForTheNextLife) {
    TestBot* bot = placeBot({}, Vec2(500, 500));
    BloodBar* bar = bot->getBloodBar();
    // The argument is the share of health left, so 0.4 shows as 40 percent once some frames have
    // run.
    bar->onHurt(0.4f);
    stepFrames(5);
    EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 40.0f);
    bot->setVisible(false);
    EXPECT_FALSE(bar->getBackground()->isVisible());
    EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 100.0f);
    EXPECT_EQ(bar->getBackground()->getOpacity(), 0);
    EXPECT_EQ(bar->getBackground()->getNumberOfRunningActions(), 0u);
    bot->setVisible(true);
    EXPECT_TRUE(bar->getBackground()->isVisible());
    // Visible again, but transparent until the first hit.
    EXPECT_EQ(bar->getBackground()->getOpacity(), 0);
}

TEST_F(GameBotTest, AShownBarFollowsTheCombatantAtItsOffsetAndAHiddenOneCatchesUpWhenHit) {
    TestBot* bot = placeBot({}, Vec2(500, 500));
    Sprite* background = bot->getBloodBar()->getBackground();
    const Vec2 before = background->getPosition();
    bot->setVelocity(Vec2(60, 0));
    bot->Update(0.5f);
    // Not hit yet: nothing shows, nothing moves.
    EXPECT_EQ(background->getPosition(), before);
    bot->getBloodBar()->onHurt(0.5f);
    // Half a second at 60 took the bot to x = 530, and the bar sits 20 above it. The hit moves the
    // bar there at once, before a frame has run.
    EXPECT_EQ(background->getPosition(), Vec2(530, 520));
    stepFrames(1);
    bot->setVelocity(Vec2(60, 0));
    bot->Update(0.5f);
    EXPECT_EQ(background->getPosition(), bot->getPosition() + Vec2(0, 20));
    EXPECT_FLOAT_EQ(background->getScale(), 0.5f);
}

TEST_F(GameBotTest, ABarStopsFollowingOnceItsFadeOutHasEnded) {
    TestBot* bot = placeBot({}, Vec2(500, 500));
    Sprite* background = bot->getBloodBar()->getBackground();
    bot->setHp(80);
    bot->showHurtEffect();
    // Between 2.7 s and 2.9 s after the hit the fade comes to its end. Up to then the bar still
    // follows the bot; afterwards its position is left alone until the next hit.
    stepSeconds(2.7f);
    bot->setVelocity(Vec2(60, 0));
    bot->Update(0.5f);
    EXPECT_EQ(background->getPosition(), bot->getPosition() + Vec2(0, 20));  // still fading out
    stepSeconds(0.2f);
    ASSERT_EQ(background->getOpacity(), 0);
    const Vec2 parked = background->getPosition();
    bot->setVelocity(Vec2(60, 0));
    bot->Update(0.5f);
    EXPECT_EQ(background->getPosition(), parked);
}

TEST_F(GameBotTest, TheHurtFlashTintsTheBodyRedBriefly) {
    TestBot* bot = placeBot({}, Vec2(500, 500));
    Sprite* body = Sprite::create();
    world->getRootNode()->addChild(body);
    // An unusual colour, so that putting it back can be told from a reset to white. The sprite and
    // originColor are given the same value.
    body->setColor(Color3B{10, 20, 30});
    bot->bodySprite = body;
    bot->originColor = Color3B{10, 20, 30};
    bot->showHurtEffect();
    EXPECT_FALSE(bot->isHurtEffectReady());
    stepFrames(1);
    EXPECT_EQ(body->getColor(), (Color3B{255, 0, 0}));
    // Five frames after the hit the colour is back, and the bot again reports itself ready for
    // another flash.
    stepFrames(4);
    EXPECT_EQ(body->getColor(), (Color3B{10, 20, 30}));
    EXPECT_TRUE(bot->isHurtEffectReady());
}

// Does not use placeBot, because this bot needs its cell updates left on. It is positioned before
// it enters the grid and then walks upward for 60 steps of 0.1 s.
TEST_F(GameBotTest, MovingAcrossCellsKeepsTheGridUpToDate) {
    TestBot* bot = TestBot::create(world);
    bot->setPosition(Vec2(100, 100));
    world->getRootNode()->addChild(bot);
    world->getGrid()->AddEntity(bot);
    bot->setVelocity(Vec2(0, 100));
    for (int i = 0; i < 60; ++i) {
        bot->Update(0.1f);
    }
    // Looks within 5 points of the new position. Exactly one hit is wanted: none would mean the
    // bot was left in an old cell, two that it was entered twice.
    world->getGrid()->CalculateNeighbors(bot->getPosition(), 5);
    int found = 0;
    for (GameBot* neighbour : world->getGrid()->getNeighbors()) {
        found += neighbour == bot;
    }
    EXPECT_EQ(found, 1);
    // Taken out again, so that the grid does not keep an entry for a bot this test put in.
    world->getGrid()->removeEntity(bot);
}

using HeroSpeedCapTest = BattleFixture;

TEST_F(HeroSpeedCapTest, AHeavyGunSlowsTheHero) {
    struct Case {
        int gunId;
        float capShare;  // 1 - the gun's deceleration
    };
    for (const Case c : {Case{81, 0.75f}, Case{1, 1.0f}}) {
        HeroData& record = DataCenter::getInstance()->getHeroData();
        // The hero's record is changed before startBattle, so that the battle begins with this gun
        // in slot 2 and that slot selected.
        record.guns[c.gunId] = 40;
        record.armedGuns[2] = c.gunId;
        record.currSlotId = 2;
        ASSERT_NE(startBattle(GameWorld::kModeSurvive), nullptr);
        Hero* hero = world->getHero();
        ASSERT_NE(hero->getWeaponSystem()->getCurrWeapon(), nullptr);
        // Makes sure that the gun under test is really the one in hand; otherwise the speed check
        // would say nothing about it.
        ASSERT_EQ(hero->getWeaponSystem()->getCurrWeapon()->getGunData()->id, c.gunId);
        // Ten times the hero's speed, so that the cap decides the result: 0.75 of the speed for
        // gun 81 and the full speed for gun 1.
        hero->setVelocity(Vec2(0, 10 * hero->getSpeed()));
        hero->Update(0.01f);
        EXPECT_NEAR(hero->getVelocity().length(), hero->getSpeed() * c.capShare, 1e-3f) << c.gunId;
        endBattle();
    }
}

TEST_F(GameBotTest, TurningTowardItsOwnPositionLeavesTheDirectionAlone) {
    TestBot* bot = placeBot({.turnRate = 0.2f}, Vec2(500, 500));
    // A target at the bot's own position has no direction, so the call reports that there is
    // nothing left to turn.
    EXPECT_TRUE(bot->rotateFacingTowardPosition(Vec2(500, 500)));
    EXPECT_EQ(bot->getFacing(), Vec2(0, 1));
}

// The two tolerances differ: facing stops counting between 0.42 and 0.43 radians, heading between
// 0.59 and 0.60. The bot is never turned, so one bot serves for all cases.
TEST_F(GameBotTest, HeadingAndFacingCountAsOnTargetWithinTheirTolerances) {
    struct Case {
        float angle;  // of the target from straight up, radians clockwise
        bool heading;
        bool facing;
    };
    const Case cases[] = {{0.0f, true, true}, {0.42f, true, true}, {0.43f, true, false},
                          {0.59f, true, false}, {0.60f, false, false}};
    TestBot* bot = placeBot({}, Vec2(500, 500));
    for (const Case& c : cases) {
        // Sine goes with x and cosine with y because the angle is measured clockwise from straight
        // up: 0.42 gives a target about 40.8 to the right and 91.3 above.
        const Vec2 target = Vec2(500, 500) + Vec2(std::sin(c.angle), std::cos(c.angle)) * 100;
        EXPECT_NEAR(bot->getTargetHeadingAngle(target), c.angle, 1e-4f);
        EXPECT_EQ(bot->isHeadingTargetPosition(target), c.heading) << c.angle;
        EXPECT_EQ(bot->isFacingTargetPosition(target), c.facing) << c.angle;
    }
}

TEST_F(GameBotTest, InitHeadingTurnsTheNode) {
    TestBot* bot = placeBot({}, Vec2(500, 500));
    // Sets both heading and rotation without waiting for an Update.
    bot->initHeading(Vec2(-1, 0));
    EXPECT_EQ(bot->getHeading(), Vec2(-1, 0));
    EXPECT_FLOAT_EQ(bot->getRotation(), -90.0f);
}

TEST_F(GameBotTest, ABarThatNeverHidesStaysOpaque) {
    TestBot* bot = placeBot({}, Vec2(500, 500));
    BloodBar* bar = bot->getBloodBar();
    // Switching the hiding off shows the bar at once, before any hit.
    bar->setAutoHide(false);
    EXPECT_EQ(bar->getBackground()->getOpacity(), 255);
    bar->onHurt(0.5f);
    // Well past the 2.9 s at which an ordinary bar has faded out.
    stepSeconds(4.0f);
    EXPECT_EQ(bar->getBackground()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 50.0f);
    bot->setVisible(false);
    // Unlike an ordinary bar, this one keeps its opacity when its owner is hidden.
    EXPECT_EQ(bar->getBackground()->getOpacity(), 255);
}

TEST_F(GameBotTest, TheHeroHasNoVisibleBar) {
    TestBot* heroLike = placeBot({.type = 0}, Vec2(500, 500));
    // The bar object exists for type 0 as well; its background is merely invisible.
    ASSERT_NE(heroLike->getBloodBar(), nullptr);
    EXPECT_FALSE(heroLike->getBloodBar()->getBackground()->isVisible());
}
