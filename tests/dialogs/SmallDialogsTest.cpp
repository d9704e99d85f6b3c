/*
 * Shows the prompt, the notice and the gold rush notice on a bare scene, taps a button and checks
 * whether the dialog closes and what follows from the answer. Dialogs are attached under tag 1001,
 * so looking that tag up tells an open dialog from a closed one. The frame stepped after showing
 * and after tapping lets the scene catch up before anything is checked.
 */
#include <vector>

#include "data/ReadString.h"
#include "dialogs/PopNotice.h"
#include "dialogs/PopPlayTDModeNotice.h"
#include "dialogs/PopPrompt.h"
#include "engine/Text.h"
#include "engine/VisibleRect.h"
#include "scenes/MenuFixture.h"
#include "scenes/ShopScene.h"

namespace {

class SmallDialogsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        stepFrames(1);
    }
    // Being void, it can use ASSERT, but a failure leaves only this helper and not the calling
    // test.
    void show(PopDialog* dialog) {
        ASSERT_NE(dialog, nullptr);
        PopDialog::show(scene, dialog, VisibleRect::center() - Vec2(200, 100), 1001);
        stepFrames(1);
    }
};

// Keeps the answers in the order they arrive, true for confirm and false for cancel, each with the
// data handed back.
struct Answers : PopPromptHandler {
    std::vector<std::pair<bool, PopPromtData>> heard;
    void onCancelPromptPop(PopPromtData data) override { heard.push_back({false, data}); }
    void onConfirmPromptPop(PopPromtData data) override { heard.push_back({true, data}); }
};

TEST_F(SmallDialogsTest, ThePromptClosesAndHandsItsDataBackWithTheAnswer) {
    Answers answers;
    for (const char* button : {"Button_No", "Button_Yes"}) {
        // A fresh prompt for each button, since the previous one has closed. The pair 7 and 42
        // only has to come back unchanged.
        PopPrompt* prompt = PopPrompt::create(PopPromtData{7, 42});
        prompt->setHandler(&answers);
        show(prompt);
        tap(prompt->getRoot(), button);
        stepFrames(1);
        EXPECT_EQ(scene->getChildByTag(1001), nullptr) << button;
    }
    ASSERT_EQ(answers.heard.size(), 2u);
    EXPECT_FALSE(answers.heard[0].first);
    EXPECT_TRUE(answers.heard[1].first);
    EXPECT_EQ(answers.heard[1].second.first, 7);
    EXPECT_EQ(answers.heard[1].second.second, 42);
}

TEST_F(SmallDialogsTest, TheNoticeShowsCloseOrBackAndShopByKind) {
    for (int kind : {0, 1, 2}) {
        PopNotice* notice = PopNotice::create("Hello", kind);
        show(notice);
        EXPECT_EQ(dynamic_cast<Text*>(notice->findWidget("Label_Notice"))->getString(), "Hello");
        EXPECT_EQ(notice->findWidget("Button_Close")->isVisible(), kind == 0);
        EXPECT_EQ(notice->findWidget("Button_GoShop")->isVisible(), kind != 0);
        // The dialog closes; the shop opens over the scene and goes back to it.
        tap(notice->getRoot(), kind == 0 ? "Button_Close" : "Button_GoShop");
        stepFrames(1);
        EXPECT_EQ(scene->getChildByTag(1001), nullptr);
        // Kind 0 has no shop to return from; the steps below apply to kinds 1 and 2.
        if (kind == 0) continue;
        stepSeconds(0.6f);
        EXPECT_NE(running<ShopScene>(), nullptr);
        // The shop must be popped before the next round, which shows its notice on the original
        // scene again.
        Director::getInstance()->popScene();
        stepFrames(2);
        EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
    }
}

TEST_F(SmallDialogsTest, ALaterGoldRushAttemptWithoutDiamondsStays) {
    DataCenter* profile = DataCenter::getInstance();
    profile->getDailyCycle().setCounter(DailyCycle::Counter::TodayPlayTdModeTimes, 1);
    // The field holds an encoded number, so even zero goes through EncodeValue.
    profile->getHeroData().diamond = EncodeValue(0);
    PopPlayTDModeNotice* notice = PopPlayTDModeNotice::create();
    show(notice);
    auto* cost = dynamic_cast<Text*>(notice->findWidget("Label_Cost"));
    // Only looks for the current cost somewhere in the label, leaving the wording around it free.
    EXPECT_NE(cost->getString().find(std::to_string(profile->getGoldModeCurrCostDiamond())), std::string::npos);
    tap(notice->getRoot(), "Button_Go");
    stepFrames(1);
    EXPECT_EQ(lastTip(), ReadString::text("strID_zuanshibuzu"));
    // The same notice is still attached: being short of diamonds gives a tip and does not close
    // the dialog.
    EXPECT_EQ(scene->getChildByTag(1001), notice);
}

}  // namespace
