/*
 * Works the dialogs by keyboard, controller and mouse and checks both what they answer and that
 * they leave the scene. One table lists the battle dialogs with the answers expected for Enter and
 * for back, another the menu dialogs with whether Enter closes them. Each round makes a fresh
 * dialog, shows it under one tag, feeds an input, steps a frame and then looks for the tag. Battle
 * dialogs report to the AnswerLog, which is emptied at each opening. The last tests follow the
 * focus through the pause dialog.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/PopHelperHandler.h"
#include "battle/PopItemGuiderHandler.h"
#include "battle/PopReliveHandler.h"
#include "battle/PopSettingHandler.h"
#include "battle/PopTempUseHandler.h"
#include "dialogs/LuckyGetReward.h"
#include "dialogs/PopAbout.h"
#include "dialogs/PopDailyMission.h"
#include "dialogs/PopDailyReward.h"
#include "dialogs/PopGetItem.h"
#include "dialogs/PopHelper.h"
#include "dialogs/PopNotice.h"
#include "dialogs/PopOnline.h"
#include "dialogs/PopPlayTDModeNotice.h"
#include "dialogs/PopPrompt.h"
#include "dialogs/PopStarReward.h"
#include "dialogs/PopItemGuider.h"
#include "dialogs/PopRelive.h"
#include "dialogs/PopSetting.h"
#include "dialogs/PopTempUse.h"
#include "engine/Button.h"
#include "engine/InputEvent.h"
#include "engine/InputFeed.h"
#include "engine/UIGroup.h"
#include "engine/VirtualPad.h"

namespace {

// Every answer any dialog gives, as text.
struct AnswerLog : PopSettingHandler, PopReliveHandler, PopTempUseHandler, PopItemGuiderHandler, PopHelperHandler {
    // In the order the calls came, so a dialog that answers twice fails the comparison.
    std::vector<std::string> answers;
    void onCloseSettingPop(bool quit) override { answers.push_back(quit ? "quit" : "resume"); }
    // The state is logged as its number, so "relive 0" in the table is the state with value 0.
    void onRelivePopCallback(State state) override { answers.push_back("relive " + std::to_string(int(state))); }
    void onCloseTempUsePop(int kind) override { answers.push_back("trial declined " + std::to_string(kind)); }
    void onTryTempUseCallback(int kind) override { answers.push_back("trial taken " + std::to_string(kind)); }
    void onCloseItemGuiderPop(int page) override { answers.push_back("guide closed " + std::to_string(page)); }
    void onCloseHelperPop(int page) override { answers.push_back("help closed " + std::to_string(page)); }
};

// A template, because setHandler is called on the concrete dialog type, and the log then converts
// to whichever handler base that type takes. A null dialog passes through for the caller to
// report.
template <class Dialog>
PopDialog* handled(Dialog* dialog, AnswerLog* log) {
    if (dialog != nullptr) dialog->setHandler(log);
    return dialog;
}

struct DialogCase {
    const char* name;
    // A factory and not a dialog, because a closed dialog is gone and each input needs a new one.
    std::function<PopDialog*(AnswerLog*)> make;
    const char* focusedFirst;  // the default button
    const char* onEnter;       // the answer Enter gives ("" closes without one)
    const char* onBack;        // the answer the back key gives
};

// The table holds only factories and names, so no dialog is created until a test calls make. Enter
// and back differ in two rows: the trial gun is taken by Enter but declined by back, and on help
// page 1 Enter answers 1 while back answers 3. The settings row expects no answer at all, although
// a handler is set.
const std::vector<DialogCase>& dialogCases() {
    static const std::vector<DialogCase> cases = {
        {"pause", [](AnswerLog* log) { return handled(PopSetting::create(PopSetting::InBattle), log); },
         "Button_Resume", "resume", "resume"},
        {"settings", [](AnswerLog* log) { return handled(PopSetting::create(PopSetting::OutsideBattle), log); },
         "Button_Close", "", ""},
        {"relive", [](AnswerLog* log) { return handled(PopRelive::create(), log); }, "Button_No", "relive 0",
         "relive 0"},
        {"trial gun", [](AnswerLog* log) { return handled(PopTempUse::create(1), log); }, "Button_Yes",
         "trial taken 1", "trial declined 1"},
        {"item guide", [](AnswerLog* log) { return handled(PopItemGuider::create(0), log); }, "Iknow_Btn",
         "guide closed 0", "guide closed 0"},
        {"help page", [](AnswerLog* log) { return handled(PopHelper::create(1), log); }, "Iknow_Btn",
         "help closed 1", "help closed 3"},
    };
    return cases;
}

// The lucky draw closes its reward dialog when told to go back, as the lucky scene does.
struct LuckySceneStandIn : LuckyGetRewardHandler {
    void onLuckyRewardBack() override {
        // The tag must equal DialogKeysTest::kTag, under which the tests show the dialog;
        // otherwise the reward dialog would stay open.
        if (Scene* scene = Director::getInstance()->getRunningScene()) scene->removeChildByTag(1001);
    }
    void onLuckyRewardAgain(int) override {}
};

// Static, so the handler outlives the dialogs that are given its address.
LuckySceneStandIn& luckyScene() {
    static LuckySceneStandIn standIn;
    return standIn;
}

// The dialogs of the menus, each made as its screen makes it, and whether Enter closes it too (the
// others' default button buys, claims or leads on to another screen).
struct MenuDialogCase {
    const char* name;
    std::function<PopDialog*()> make;
    // When false, Enter is not tried; Escape and B are tried on every row.
    bool enterCloses;
};

const std::vector<MenuDialogCase>& menuDialogCases() {
    static const std::vector<MenuDialogCase> cases = {
        {"about", [] { return PopAbout::create(); }, true},
        {"notice", [] { return PopNotice::create("A notice"); }, true},
        {"prompt", [] { return PopPrompt::create(PopPromtData{1, 2}); }, true},
        {"got item", [] { return PopGetItem::create(); }, true},
        {"TD notice", [] { return PopPlayTDModeNotice::create(); }, false},
        {"star reward", [] { return PopStarReward::create(1); }, false},
        {"daily missions", [] { return PopDailyMission::create(1); }, false},
        {"achievements", [] { return PopDailyMission::create(2); }, false},
        {"daily reward", [] { return PopDailyReward::create(); }, false},
        {"online reward", [] { return PopOnline::create(); }, false},
        {"lucky draw reward", [] { return LuckyGetReward::create(&luckyScene()); }, false},
    };
    return cases;
}

// The dialogs of a battle on a plain running scene, worked without a finger.
class DialogKeysTest : public BattleFixture {
protected:
    static constexpr int kTag = 1001;

    void SetUp() override {
        BattleFixture::SetUp();
        scene = Scene::create();
        // The frame stepped after this lets the scene start running before a test adds a dialog to
        // it.
        Director::getInstance()->runWithScene(scene);
        stepFrames(1);
    }

    PopDialog* open(const DialogCase& c) {
        // Cleared before the dialog is made, so an answer given while it is being created would be
        // noticed too.
        log.answers.clear();
        PopDialog* dialog = c.make(&log);
        // gtest's ASSERT macros need a function returning void, so a null dialog is reported here
        // and handed back to the caller.
        EXPECT_NE(dialog, nullptr) << c.name;
        // Takes the offset of the dialog's centre in its layout from the screen's centre, which
        // puts the dialog in the middle.
        if (dialog != nullptr) PopDialog::show(scene, dialog, VisibleRect::center() - Vec2(200, 100), kTag);
        stepFrames(1);
        return dialog;
    }

    // A closed dialog is removed from the scene, so its tag is no longer found.
    bool isOpen() const { return scene->getChildByTag(kTag) != nullptr; }

    // What the dialog said after the input, and whether it closed.
    void expectAnswer(const DialogCase& c, const char* answer, const char* input) {
        // The dialog is looked for only after a frame, which gives the closing time to finish.
        stepFrames(1);
        EXPECT_FALSE(isOpen()) << c.name << " after " << input;
        std::vector<std::string> expected;
        // An empty answer means that no call is expected, not a call with an empty text.
        if (*answer) expected.push_back(answer);
        EXPECT_EQ(log.answers, expected) << c.name << " after " << input;
        // Clears away a dialog that failed to close, so that one failure does not spill over into
        // the next case.
        scene->removeChildByTag(kTag);
        stepFrames(1);
    }

    // Feeds the press and the release together, so no key stays held for the next step.
    static void key(KeyCode code) {
        InputFeed::getInstance()->feed(InputEvent::key(code, true));
        InputFeed::getInstance()->feed(InputEvent::key(code, false));
    }

    Scene* scene = nullptr;
    AnswerLog log;
};

TEST_F(DialogKeysTest, EnterPressesTheDefaultAndEscapeBacksOut) {
    for (const DialogCase& c : dialogCases()) {
        PopDialog* dialog = open(c);
        ASSERT_NE(dialog, nullptr);
        // Focus must already be on the default button before any input has arrived.
        EXPECT_EQ(dialog->getGroup()->getFocus().focused(), dialog->findWidget(c.focusedFirst)) << c.name;
        key(KeyCode::Enter);
        expectAnswer(c, c.onEnter, "Enter");

        // The first dialog was closed by Enter, so back needs a new one.
        open(c);
        key(KeyCode::Back);
        expectAnswer(c, c.onBack, "Escape");
    }
}

TEST_F(DialogKeysTest, AVirtualControllerWorksEveryDialog) {
    VirtualPad pad;
    // The whole test depends on the pad, so without one it is skipped and not failed.
    if (!pad.ok()) GTEST_SKIP() << "SDL offers no virtual game controller here";
    for (const DialogCase& c : dialogCases()) {
        open(c);
        pad.press(SDL_CONTROLLER_BUTTON_A);
        expectAnswer(c, c.onEnter, "A");

        open(c);
        pad.press(SDL_CONTROLLER_BUTTON_B);
        expectAnswer(c, c.onBack, "B");

        open(c);
        pad.press(SDL_CONTROLLER_BUTTON_BACK);
        expectAnswer(c, c.onBack, "Back");
    }
}

TEST_F(DialogKeysTest, EveryMenuDialogBacksOutWithEscapeAndWithB) {
    // There is no skip here: without a pad the keyboard half still runs, and only the B step is
    // left out.
    VirtualPad pad;
    for (const MenuDialogCase& c : menuDialogCases()) {
        // Does the same as open() but without a log, because these dialogs are checked only for
        // closing.
        auto openMenuDialog = [&] {
            PopDialog* dialog = c.make();
            EXPECT_NE(dialog, nullptr) << c.name;
            if (dialog != nullptr) PopDialog::show(scene, dialog, VisibleRect::center() - Vec2(200, 100), kTag);
            stepFrames(1);
            return dialog;
        };
        // The lambda has already reported the null, so the loop goes on to the next dialog.
        if (openMenuDialog() == nullptr) continue;
        key(KeyCode::Back);
        stepFrames(1);
        EXPECT_FALSE(isOpen()) << c.name << " after Escape";
        scene->removeChildByTag(kTag);
        if (c.enterCloses) {
            openMenuDialog();
            key(KeyCode::Enter);
            stepFrames(1);
            EXPECT_FALSE(isOpen()) << c.name << " after Enter";
            scene->removeChildByTag(kTag);
        }
        if (pad.ok()) {
            openMenuDialog();
            pad.press(SDL_CONTROLLER_BUTTON_B);
            stepFrames(1);
            EXPECT_FALSE(isOpen()) << c.name << " after B";
            scene->removeChildByTag(kTag);
        }
        stepFrames(1);
    }
}

TEST_F(DialogKeysTest, ArrowsAndTheStickWalkThePauseDialogInScreenOrder) {
    // Relies on the pause dialog being the first row of the table.
    PopDialog* dialog = open(dialogCases()[0]);
    FocusNavigator& focus = dialog->getGroup()->getFocus();
    // Each switch is a pair of buttons of which one is visible, depending on the stored setting.
    // Focus can be expected only on the visible one.
    auto shown = [dialog](const char* on, const char* off) {
        Widget* widget = dialog->findWidget(on);
        return widget->isVisible() ? widget : dialog->findWidget(off);
    };
    // The switches stand in a column above Resume; Quit is right of Resume, "?" at the top left.
    struct Step {
        std::function<void()> input;
        Widget* expected;
    };
    auto stickUp = [] {
        // The stick is pushed past its threshold and then brought back to 0, so the next push
        // counts as a new step and not as one long hold.
        InputFeed::getInstance()->feed(InputEvent::axis(0, ControllerAxis::LeftY, -0.9f));
        InputFeed::getInstance()->feed(InputEvent::axis(0, ControllerAxis::LeftY, 0.0f));
    };
    // The expected widgets are looked up before the first input, which holds because moving the
    // focus flips no switch. Each step starts where the one before it ended.
    const std::vector<Step> walk = {
        {[] { key(KeyCode::Right); }, dialog->findWidget("Button_Exit")},
        {[] { key(KeyCode::Right); }, dialog->findWidget("Button_Exit")},  // nothing further: it stays
        {[] { key(KeyCode::Left); }, dialog->findWidget("Button_Resume")},
        {[] { key(KeyCode::Up); }, shown("Button_Vibrate_On", "Button_Vibrate_Off")},
        {stickUp, shown("Button_Effect_On", "Button_Effect_Off")},
        {stickUp, shown("Button_Sound_On", "Button_Sound_Off")},
        {[] { key(KeyCode::Up); }, dialog->findWidget("Button_Help")},
    };
    ASSERT_EQ(focus.focused(), dialog->findWidget("Button_Resume"));
    for (size_t i = 0; i < walk.size(); ++i) {
        walk[i].input();
        EXPECT_EQ(focus.focused(), walk[i].expected) << "step " << i;
    }

    // Tab goes round every button in reading order and comes back.
    std::vector<Widget*> round = FocusNavigator::candidates(dialog->getGroup());
    // The walk above ended on Button_Help, which is also first in reading order, so the Tab round
    // starts from the front of the list.
    ASSERT_EQ(round.front(), dialog->findWidget("Button_Help"));
    // With as many Tabs as there are buttons, the focus must arrive back where it began; a skipped
    // or repeated button would leave it elsewhere.
    for (size_t i = 0; i < round.size(); ++i) key(KeyCode::Tab);
    EXPECT_EQ(focus.focused(), round.front());

    // Puts the focus on Quit directly, to show that Space presses the focused button and not the
    // default one.
    focus.setFocus(dialog->findWidget("Button_Exit"));
    key(KeyCode::Space);
    stepFrames(1);
    EXPECT_EQ(log.answers, std::vector<std::string>{"quit"});
}

TEST_F(DialogKeysTest, TheMouseHidesTheFocusAndTheFirstKeyOnlyBringsItBack) {
    PopDialog* dialog = open(dialogCases()[0]);
    FocusNavigator& focus = dialog->getGroup()->getFocus();
    Widget* resume = dialog->findWidget("Button_Resume");
    EXPECT_TRUE(focus.isShown());
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    touches->handleTouch(0, Vec2(2, 2), TouchPhase::Began);  // on the dialog's frame, beside every button
    touches->handleTouch(0, Vec2(2, 2), TouchPhase::Ended);
    // A touch hides the focus even when it hits no button.
    EXPECT_FALSE(focus.isShown());
    key(KeyCode::Down);
    EXPECT_TRUE(focus.isShown());
    // Down only made the focus visible again. Had it also moved, Resume would no longer be the
    // focused button.
    EXPECT_EQ(focus.focused(), resume);
    EXPECT_TRUE(isOpen());
}

}  // namespace
