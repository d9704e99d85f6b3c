/*
 * Touches the battle dialogs as a player would and checks their handlers, the stored settings,
 * which layer takes a touch, and the timed effects. The helpers find a widget by name, turn its
 * centre into a screen point and send a press and release through the touch dispatcher, so
 * priorities count as they do in play. A dialog is recognised as open by its tag in the scene,
 * looked up after a stepped frame. Animations are run forward with stepSeconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/GameScene.h"
#include "battle/ProgressTo.h"
#include "dialogs/PopHelper.h"
#include "dialogs/PopItemGuider.h"
#include "dialogs/PopRelive.h"
#include "dialogs/PopSetting.h"
#include "battle/PopSettingHandler.h"
#include "dialogs/PopTempUse.h"
#include "dialogs/TipDialogue.h"
#include "engine/Button.h"
#include "engine/LoadingBar.h"
#include "engine/Touch.h"
#include "engine/UIGroup.h"
#include "startup/AndroidInterface.h"

namespace {

// Dialogs on a plain running scene, touched as a finger would.
class DialogTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        stepFrames(1);
    }

    static Vec2 centreOf(const Widget* widget) {
        Size size = widget->getContentSize();
        // The conversion takes a point in the widget's own coordinates, counted from its lower
        // left corner, so half the size is the centre wherever the anchor lies.
        return widget->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }

    static void touch(Vec2 point) {
        TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
        // Press and release share the id 7 and the point, which makes them one finger's tap.
        touches->handleTouch(7, point, TouchPhase::Began);
        touches->handleTouch(7, point, TouchPhase::Ended);
    }

    static void tap(PopDialog* dialog, const std::string& name) {
        Widget* widget = dialog->findWidget(name);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(widget, nullptr) << name;
        touch(centreOf(widget));
    }

    // offset: where the dialog's centre lies in its layout.
    void show(PopDialog* dialog, int tag = 1001, Vec2 offset = Vec2(200, 100)) {
        ASSERT_NE(dialog, nullptr);
        // Subtracting the offset places the dialog's centre, not its corner, on the screen's
        // centre.
        PopDialog::show(scene, dialog, VisibleRect::center() - offset, tag);
        stepFrames(1);
    }

    Scene* scene = nullptr;
};

struct SettingCalls : PopSettingHandler {
    // Kept in call order: false for resume, true for quit.
    std::vector<bool> quits;
    void onCloseSettingPop(bool quit) override { quits.push_back(quit); }
};

TEST_F(DialogTest, SettingsOutsideABattleOfferOnlyClose) {
    PopSetting* dialog = PopSetting::create(PopSetting::OutsideBattle);
    show(dialog);
    EXPECT_TRUE(dialog->findWidget("Button_Close")->isVisible());
    EXPECT_FALSE(dialog->findWidget("Button_Resume")->isVisible());
    EXPECT_FALSE(dialog->findWidget("Button_Exit")->isVisible());
    // No handler is set, so closing must work without one.
    tap(dialog, "Button_Close");
    stepFrames(1);
    EXPECT_EQ(scene->getChildByTag(1001), nullptr);
}

TEST_F(DialogTest, SwitchesShowTheStoredStatesAndStoreEachTouch) {
    DataCenter* profile = DataCenter::getInstance();
    // Set before the dialog is made, because the switches are expected to show the stored state
    // from the start. Only effects are turned off; music is expected to be on.
    profile->setEffectEnabled(false);
    PopSetting* dialog = PopSetting::create(PopSetting::InBattle);
    show(dialog);
    EXPECT_TRUE(dialog->findWidget("Button_Sound_On")->isVisible());
    EXPECT_FALSE(dialog->findWidget("Button_Sound_Off")->isVisible());
    EXPECT_TRUE(dialog->findWidget("Button_Effect_Off")->isVisible());
    EXPECT_FALSE(dialog->findWidget("Button_Effect_On")->isVisible());
    EXPECT_EQ(dialog->findButton("Button_Sound_On")->getTitleText(), "Music:On");
    EXPECT_EQ(dialog->findButton("Button_Effect_Off")->getTitleText(), "Sound:Off");

    tap(dialog, "Button_Sound_On");
    // Checked without stepping a frame: the switch changes while the touch is being handled.
    EXPECT_TRUE(dialog->findWidget("Button_Sound_Off")->isVisible());
    EXPECT_FALSE(dialog->findWidget("Button_Sound_On")->isVisible());
    EXPECT_FALSE(profile->isBackgroundMusicEnabled());
    // Touching the Off button turns the effects on, as each button shows the present state and
    // leads to the other.
    tap(dialog, "Button_Effect_Off");
    EXPECT_TRUE(profile->isEffectEnabled());
    // The fallback is false, so true can only come from a value stored under the key.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("Effect", false));
}

TEST_F(DialogTest, ResumeAndQuitTellTheHandlerThenClose) {
    // Declared outside the loop, so it outlives both dialogs and collects the answers of both.
    SettingCalls calls;
    for (const char* button : {"Button_Resume", "Button_Exit"}) {
        PopSetting* dialog = PopSetting::create(PopSetting::InBattle);
        dialog->setHandler(&calls);
        show(dialog);
        tap(dialog, button);
        stepFrames(1);
        EXPECT_EQ(scene->getChildByTag(1001), nullptr) << button;
    }
    EXPECT_EQ(calls.quits, (std::vector<bool>{false, true}));
}

TEST_F(DialogTest, TheControlsPagesFromThePauseDialogLieAboveItAndLeaveItOpen) {
    PopSetting* dialog = PopSetting::create(PopSetting::InBattle);
    show(dialog);
    // Iknow_Btn goes through the pages one at a time, while Button_Skip leaves them all from the
    // first.
    for (const char* leave : {"Iknow_Btn", "Button_Skip"}) {
        tap(dialog, "Button_Help");
        stepFrames(1);
        for (int page = 0; page < PopHelper::kPages; ++page) {
            // Looked up anew for every page, so no pointer to an earlier page is used after its
            // button was tapped. The cast gives null if the tag is missing or belongs to another
            // kind of dialog.
            auto* help = dynamic_cast<PopHelper*>(scene->getChildByTag(1014));
            ASSERT_NE(help, nullptr) << leave << " page " << page;
            EXPECT_EQ(help->getLocalZOrder(), 1000);
            EXPECT_EQ(help->getPage(), page);
            tap(help, leave);
            stepFrames(1);
            if (std::string(leave) == "Button_Skip") break;  // all the rest at once
        }
        EXPECT_EQ(scene->getChildByTag(1014), nullptr) << leave;
        // The pause dialog must still be there, ready for the second round to tap its help button
        // again.
        EXPECT_NE(scene->getChildByTag(1001), nullptr) << leave;
    }
}

TEST_F(DialogTest, WithoutAHandlerEveryButtonOnlyClosesItsDialog) {
    struct Case {
        std::function<PopDialog*()> make;
        const char* button;
    };
    const std::vector<Case> cases = {
        {[] { return PopSetting::create(PopSetting::InBattle); }, "Button_Resume"},
        {[] { return PopSetting::create(PopSetting::InBattle); }, "Button_Exit"},
        {[] { return PopRelive::create(); }, "Button_No"},
        {[] { return PopTempUse::create(1); }, "Button_No"},
        {[] { return PopTempUse::create(4); }, "Button_Yes"},
        {[] { return PopItemGuider::create(1); }, "Iknow_Btn"},
        {[] { return PopHelper::create(2); }, "Iknow_Btn"},
    };
    for (const Case& c : cases) {
        PopDialog* dialog = c.make();
        // A tag other than the usual 1001 shows that a dialog closes whatever tag it was shown
        // under.
        show(dialog, 1234);
        tap(dialog, c.button);
        stepFrames(1);
        EXPECT_EQ(scene->getChildByTag(1234), nullptr) << c.button;
    }
}

TEST_F(DialogTest, ATouchBesideTheButtonsNeverReachesTheSceneBeneath) {
    // A scene button with the scene's priority right where the dialog has no button.
    UIGroup* group = UIGroup::create();
    // The button gets the priority of the battle's own controls, so the test covers what a dialog
    // has to hold back in play.
    group->setTouchPriority(GameScene::kHudTouchPriority);
    Button* beneath = Button::create();
    beneath->setContentSize(Size(60, 60));
    beneath->setPosition(Vec2(40, 40));
    int presses = 0;
    beneath->addTouchEventListener([&](Ref*, Widget::TouchEventType type) {
        // Counts completed taps only; the press alone adds nothing.
        if (type == Widget::TouchEventType::Ended) ++presses;
    });
    group->addWidget(beneath);
    scene->addChild(group, 10);
    stepFrames(1);
    touch(Vec2(40, 40));
    // A control tap: without proof that the button works, the checks below would pass even if it
    // could never be pressed.
    ASSERT_EQ(presses, 1);

    const std::vector<std::function<PopDialog*()>> makers = {
        [] { return PopSetting::create(PopSetting::InBattle); }, [] { return PopRelive::create(); },
        [] { return PopHelper::create(0); }};
    for (const auto& make : makers) {
        show(make(), 1300);
        touch(Vec2(40, 40));
        // The count stays at 1 because the dialog swallows the touch.
        EXPECT_EQ(presses, 1);
        // The touch hit no button, so the dialog is still open and has to be removed by hand.
        scene->removeChildByTag(1300);
        stepFrames(1);
    }
}

TEST_F(DialogTest, ReliveIsAheadOfAPauseDialogStillOpen) {
    PopSetting* pause = PopSetting::create(PopSetting::InBattle);
    show(pause, 1001);
    PopRelive* relive = PopRelive::create();
    // Shown at the pause dialog's own position so that the two overlap.
    PopDialog::show(scene, relive, pause->getPosition(), 1005);
    stepFrames(1);
    // Both dialogs' buttons share a place: the relive dialog takes the touch.
    SettingCalls calls;
    pause->setHandler(&calls);
    touch(centreOf(relive->findWidget("Button_No")));
    stepFrames(1);
    EXPECT_EQ(scene->getChildByTag(1005), nullptr);
    EXPECT_NE(scene->getChildByTag(1001), nullptr);
    // The pause dialog stayed open and its handler heard nothing, so the touch went to one dialog
    // only.
    EXPECT_TRUE(calls.quits.empty());
}

TEST_F(DialogTest, MaskCoversTheScreenAndFadesInAfterEntering) {
    PopRelive* dialog = PopRelive::create();
    // This layout has its centre at x 225, not at the default 200.
    show(dialog, 1005, Vec2(225, 100));
    Widget* mask = dialog->findWidget("Image_Mask");
    ASSERT_NE(mask, nullptr);
    // One frame after being shown the mask is still fading in, so it has not reached its final
    // opacity of 200.
    EXPECT_LT(mask->getOpacity(), 200);
    stepSeconds(0.6f);
    EXPECT_EQ(mask->getOpacity(), 200);
    Rect box = mask->getBoundingBox();
    // A bounding box is given in the parent's coordinates, so the parent has to convert its
    // corner.
    Vec2 lowerLeft = mask->getParent()->convertToWorldSpace(box.origin);
    EXPECT_NEAR(lowerLeft.x, VisibleRect::origin().x, 1);
    EXPECT_NEAR(lowerLeft.y, VisibleRect::origin().y, 1);
    EXPECT_NEAR(box.size.width, VisibleRect::size().width, 1);
}

TEST_F(DialogTest, StarterGunOfferGivesItsRoundsEvenUnanswered) {
    int before = DataCenter::getInstance()->getHeroData().guns[20];
    PopTempUse* dialog = PopTempUse::create(3);
    show(dialog);
    // The 1000 rounds are there as soon as the offer is shown, before any button is touched.
    EXPECT_EQ(DataCenter::getInstance()->getHeroData().guns[20], before + 1000);
    EXPECT_TRUE(dialog->findWidget("Panel_Mp5")->isVisible());
    EXPECT_FALSE(dialog->findWidget("Panel_FireGun")->isVisible());
    stepFrames(1);
    EXPECT_FALSE(dialog->findWidget("Button_No")->isVisible());
    // Hiding is not enough on its own: the button must also stop taking touches.
    EXPECT_FALSE(dialog->findWidget("Button_No")->isTouchEnabled());
    // With the No button gone, Yes moves to the middle, which is the mask's x position.
    EXPECT_EQ(dialog->findWidget("Button_Yes")->getPositionX(), dialog->findWidget("Image_Mask")->getPositionX());
}

TEST_F(DialogTest, TwoTipsBothShowTheLaterOnTopAndEachGoesAfterItsAnimation) {
    // Makes toasts appear as TipDialogue nodes in the running scene, where the test can count
    // them.
    TipDialogue::registerAsToast();
    AndroidInterface::getInstance()->showToast("first");
    stepSeconds(0.5f);
    AndroidInterface::getInstance()->showToast("second");
    std::vector<TipDialogue*> tips;
    for (Node* child : scene->getChildren())
        if (auto* tip = dynamic_cast<TipDialogue*>(child)) tips.push_back(tip);
    // An ASSERT, because the next lines index both entries.
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0]->getText(), "first");
    EXPECT_EQ(tips[1]->getText(), "second");  // drawn after, so on top
    // The first tip is now 0.5 + 0.6 = 1.1 seconds old and gone, while the second, at 0.6, is
    // still showing.
    stepSeconds(0.6f);
    size_t left = 0;
    for (Node* child : scene->getChildren()) left += dynamic_cast<TipDialogue*>(child) != nullptr;
    EXPECT_EQ(left, 1u);
    // Brings the second tip to 0.6 + 0.5 = 1.1 seconds, so it is gone as well.
    stepSeconds(0.5f);
    left = 0;
    for (Node* child : scene->getChildren()) left += dynamic_cast<TipDialogue*>(child) != nullptr;
    EXPECT_EQ(left, 0u);
    // The handler is shared by the process, so it is taken out again before other tests run.
    AndroidInterface::getInstance()->setTipPopHandler(nullptr);
}

TEST_F(DialogTest, ProgressToRunsFromTheBarsPercentOrFromZeroWhenFull) {
    struct Case {
        float start;
        float expectedHalfway;
    };
    // From 40 the bar has 60 to go, so halfway it stands at 40 + 30 = 70. A full bar starts over
    // from 0 and stands at 50.
    for (Case c : {Case{40, 70}, Case{100, 50}}) {
        LoadingBar* bar = LoadingBar::create();
        scene->addChild(bar);
        bar->setPercent(c.start);
        bar->runAction(ProgressTo::create(1.0f, 100));
        stepSeconds(0.5f);
        // The tolerance allows for the action advancing in whole frames, which need not land
        // exactly on half a second.
        EXPECT_NEAR(bar->getPercent(), c.expectedHalfway, 2.5f) << c.start;
        // Takes the total to 1.1 seconds, past the end of the action, where the bar must rest at
        // exactly 100.
        stepSeconds(0.6f);
        EXPECT_FLOAT_EQ(bar->getPercent(), 100);
        bar->removeFromParent();
    }
}

}  // namespace
