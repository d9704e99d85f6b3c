/*
 * Drives the move and shoot controls of a campaign battle with simulated touches and checks how
 * the hero reacts. Touches enter through the shared dispatcher; those neither control claims fall
 * through to a counting handler, so its count tells whether a control took the touch. The shoot
 * control starts as a joystick, and one test switches it to a fire button. World reports go to a
 * log that the fire button test reads.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/ControlLayer.h"
#include "battle/WorldReportLog.h"
#include "combat/GameProjectile.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"

namespace {

// Takes every touch that reaches it: whatever the controls leave.
class CatchAll : public TouchHandler {
public:
    // Returning true claims the touch; only beginnings are counted, not moves or releases.
    bool onTouchBegan(Touch*) override {
        ++caught;
        return true;
    }
    int caught = 0;
};

}  // namespace

class ControlLayerTest : public BattleFixture {
protected:
    void SetUp() override {
        // The base fixture has to be ready before a battle can start, and both controls need the
        // world that the battle creates.
        BattleFixture::SetUp();
        ASSERT_NE(startBattle(GameWorld::kModeCampaign, 1, 1), nullptr);
        world->setHandler(&handler);
        moveControl = ControlLayer::create(ControllerType::Move, world);
        moveControl->setPosition(Vec2(100, 100));
        scene->addChild(moveControl, 5);
        shootControl = ControlLayer::create(ControllerType::Shoot, world);
        shootControl->setPosition(Vec2(700, 100));
        scene->addChild(shootControl, 5);
        // False gives the joystick with a visible knob; true gives the plain fire button.
        shootControl->setShootMode(false);
        // Registered behind the controls, so a touch they claim does not get here.
        Director::getInstance()->getTouchDispatcher()->addTargetedHandler(&catchAll, 10, true);
    }

    void TearDown() override {
        // The dispatcher outlives the test and holds a pointer to this member, so it must be
        // removed before the fixture is destroyed.
        Director::getInstance()->getTouchDispatcher()->removeHandler(&catchAll);
        BattleFixture::TearDown();
    }

    static void touch(int id, const Vec2& at, TouchPhase phase) {
        Director::getInstance()->getTouchDispatcher()->handleTouch(id, at, phase);
    }

    // A point on the base, a quarter of its size right of the centre.
    static Vec2 onBase(ControlLayer* control) {
        // A quarter of the width is well inside the base, yet off the centre, so it gives a clear
        // heading along +x.
        return control->getPosition() + Vec2(control->getBase()->getContentSize().width / 4, 0);
    }

    WorldReportLog handler;
    CatchAll catchAll;
    ControlLayer* moveControl = nullptr;
    ControlLayer* shootControl = nullptr;
};

TEST_F(ControlLayerTest, TheKnobTravelsAtMostFortyFivePointsAndTheHeroRunsAtFullSpeed) {
    GameBot* hero = world->getHero();
    touch(1, onBase(moveControl), TouchPhase::Began);
    EXPECT_EQ(catchAll.caught, 0);
    // Speed does not depend on how far the knob is pushed; the touch sets only the direction.
    EXPECT_NEAR(hero->getVelocity().x, hero->getSpeed(), 1e-3f);
    const float nearDistance = moveControl->getBase()->getContentSize().width / 4;
    // The knob follows the finger up to 45 points: a base 120 wide would put it at 30, one 200
    // wide at 45 instead of 50.
    EXPECT_NEAR(moveControl->getKnob()->getPositionX(), std::min(nearDistance, 45.0f), 1e-3f);

    touch(1, Vec2(100, 200), TouchPhase::Moved);  // 100 points straight up, far off the base
    EXPECT_NEAR(moveControl->getKnob()->getPositionX(), 0.0f, 1e-4f);
    EXPECT_NEAR(moveControl->getKnob()->getPositionY(), 45.0f, 1e-4f);
    EXPECT_NEAR(hero->getVelocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(hero->getVelocity().y, hero->getSpeed(), 1e-3f);

    touch(1, Vec2(100, 70), TouchPhase::Moved);  // back across the base: still steering
    EXPECT_NEAR(hero->getVelocity().y, -hero->getSpeed(), 1e-3f);
}

TEST_F(ControlLayerTest, ReleasingStopsTheHeroAndTheKnobGlidesBack) {
    GameBot* hero = world->getHero();
    touch(1, onBase(moveControl), TouchPhase::Began);
    touch(1, Vec2(300, 300), TouchPhase::Moved);
    touch(1, Vec2(300, 300), TouchPhase::Ended);
    EXPECT_EQ(hero->getVelocity(), Vec2());
    const Vec2 pushed = moveControl->getKnob()->getPosition();
    // The finger is 200 points off on both axes, so the limit applies to the length of the offset,
    // not to x and y separately.
    EXPECT_NEAR(pushed.length(), 45.0f, 1e-3f);
    stepSeconds(0.1f);
    // After 0.1 s the knob must be under way, and after 0.25 s in all it must rest exactly on the
    // base.
    const float halfway = moveControl->getKnob()->getPosition().length();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 45.0f);
    stepSeconds(0.15f);
    EXPECT_EQ(moveControl->getKnob()->getPosition(), moveControl->getBase()->getPosition());
}

TEST_F(ControlLayerTest, ATouchOffBothControlsIsLeftForOthers) {
    const float halfWidth = moveControl->getBase()->getContentSize().width / 2;
    // Five points beyond the right edge of the move base; the second touch lands between the two
    // controls.
    touch(1, Vec2(100 + halfWidth + 5, 100), TouchPhase::Began);
    touch(2, Vec2(400, 240), TouchPhase::Began);
    EXPECT_EQ(catchAll.caught, 2);
    EXPECT_EQ(world->getHero()->getVelocity(), Vec2());
    EXPECT_FALSE(world->getHero()->getShooting());
}

TEST_F(ControlLayerTest, TwoFingersSteerAndAimAtOnce) {
    GameBot* hero = world->getHero();
    touch(1, onBase(moveControl), TouchPhase::Began);
    touch(2, onBase(shootControl), TouchPhase::Began);
    // Straight below the shoot control, which sits at (700, 100), so the hero must face -y while
    // it runs towards +y.
    touch(2, Vec2(700, 0), TouchPhase::Moved);
    touch(1, Vec2(100, 200), TouchPhase::Moved);
    EXPECT_NEAR(hero->getVelocity().y, hero->getSpeed(), 1e-3f);
    EXPECT_TRUE(hero->getShooting());
    EXPECT_NEAR(hero->getFacing().y, -1.0f, 1e-5f);

    // Lifting one finger ends only what that finger did: the hero stops but keeps shooting.
    touch(1, Vec2(100, 200), TouchPhase::Ended);
    EXPECT_EQ(hero->getVelocity(), Vec2());
    EXPECT_TRUE(hero->getShooting());
    touch(2, Vec2(700, 0), TouchPhase::Ended);
    EXPECT_FALSE(hero->getShooting());
    EXPECT_EQ(catchAll.caught, 0);
}

// The exact centre of the stick gives no direction: the last heading stays, and what is fired flies
// off and comes back to its pool.
TEST_F(ControlLayerTest, AimingAtTheStickCentreKeepsTheLastHeading) {
    GameBot* hero = world->getHero();
    // This first touch sets the heading to +x, which the move to the centre must then leave alone.
    touch(2, onBase(shootControl), TouchPhase::Began);
    touch(2, shootControl->getPosition(), TouchPhase::Moved);
    EXPECT_NEAR(hero->getFacing().x, 1.0f, 1e-5f);
    EXPECT_NEAR(hero->getFacing().y, 0.0f, 1e-5f);
    stepSeconds(0.5f);
    ASSERT_FALSE(world->getProjectiles().empty());
    for (GameProjectile* shot : world->getProjectiles()) {
        EXPECT_GT(shot->getPosition().x, hero->getPosition().x);
    }
    touch(2, shootControl->getPosition(), TouchPhase::Ended);
    // With the trigger released, five seconds are enough for the last shots to leave the list.
    stepSeconds(5);
    EXPECT_TRUE(world->getProjectiles().empty());
}

TEST_F(ControlLayerTest, TheFireButtonFiresWhileHeldAndIgnoresDragging) {
    shootControl->setShootMode(true);
    EXPECT_FALSE(shootControl->getKnob()->isVisible());
    const Vec2 knobAt = shootControl->getKnob()->getPosition();
    touch(3, onBase(shootControl), TouchPhase::Began);
    // An assertion, because the next line reads the last report and needs one to exist.
    ASSERT_EQ(handler.count("onClipsChanged"), 1);
    EXPECT_EQ(handler.reports.back().number, 0);  // false: the display refreshes, no clip given
    EXPECT_EQ(shootControl->getBase()->getColor(), (Color3B{255, 0, 0}));
    // The drag ends far off the base, and the release there must still restore the button's
    // colour.
    touch(3, Vec2(500, 300), TouchPhase::Moved);
    EXPECT_EQ(shootControl->getKnob()->getPosition(), knobAt);
    touch(3, Vec2(500, 300), TouchPhase::Ended);
    EXPECT_EQ(shootControl->getBase()->getColor(), (Color3B{255, 255, 255}));
}

TEST_F(ControlLayerTest, ManualShootModeShowsTheJoystick) {
    EXPECT_TRUE(shootControl->getKnob()->isVisible());
    EXPECT_FALSE(shootControl->getShootMode());
}

TEST_F(ControlLayerTest, ATouchTakenAwayStopsTheHero) {
    touch(1, onBase(moveControl), TouchPhase::Began);
    EXPECT_NE(world->getHero()->getVelocity(), Vec2());
    // No Ended phase is sent here; cancelling alone has to stop the hero.
    Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
    EXPECT_EQ(world->getHero()->getVelocity(), Vec2());
}
