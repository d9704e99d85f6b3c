/*
 * Plays the lucky draw through its buttons and checks price, daily limit, prize and result dialog.
 * A tap starts the roll, the tests step through seven seconds of frames, and the outcome is then
 * read from the LuckyScene, from its LuckyGetReward child and from the counters in DailyCycle.
 * Diamonds and counters live in the shared DataCenter, so each test sets the ones it depends on
 * before opening the scene.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "dialogs/LuckyGetReward.h"
#include "scenes/LuckyScene.h"

namespace {

using Counter = DailyCycle::Counter;

class LuckySceneTest : public MenuFixture {
protected:
    LuckyScene* open() {
        Scene* shown = LuckyScene::scene();
        runScene(shown);
        // A failed assertion inside runScene() leaves only that function, so a null scene has to
        // be handled here as well.
        return shown ? dynamic_cast<LuckyScene*>(shown->getChildren().front()) : nullptr;
    }

    static DailyCycle& daily() { return DataCenter::getInstance()->getDailyCycle(); }
    static HeroData& hero() { return DataCenter::getInstance()->getHeroData(); }

    // Long enough for five draws of at most 29 steps, their blinks and the pause before the result.
    static void waitForTheResult() { stepSeconds(7); }

    // Null while no result is shown, which is also how the tests see that the dialog was closed.
    static LuckyGetReward* result(LuckyScene* lucky) {
        return dynamic_cast<LuckyGetReward*>(lucky->getChildByTag(LuckyGetReward::kTag));
    }

    // The free and the paid button are separate widgets, so a test asks which of them can be
    // pressed. A missing widget counts as not usable.
    static bool usable(Widget* button) { return button && button->isVisible() && button->isEnabled(); }
};

TEST_F(LuckySceneTest, TheDaysFirstDrawIsFreeAndThenCostsTwentyFive) {
    // 30 diamonds pay for one draw at 25 but not for two.
    hero().diamond.encode(30);
    LuckyScene* lucky = open();
    ASSERT_NE(lucky, nullptr);
    EXPECT_TRUE(usable(lucky->findWidget("LuckdrawUI_Btn01_Free")));
    EXPECT_FALSE(usable(lucky->findWidget("LuckdrawUI_Btn01")));
    tap(lucky->findWidget("LuckdrawUI_Btn01_Free"));
    EXPECT_TRUE(lucky->isRolling());
    waitForTheResult();
    EXPECT_FALSE(lucky->isRolling());
    ASSERT_EQ(lucky->getSeriesPrizes().size(), 1u);
    // Slots count from 0 and items from 1, so item 6 stops on slot 5.
    EXPECT_EQ(lucky->getCurrentSlot(), lucky->getDrawnItem() - 1);
    LuckyGetReward* dialog = result(lucky);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->findWidget("Again_Btn_20")->isVisible());
    EXPECT_FALSE(dialog->findWidget("Again_Btn_100")->isVisible());
    EXPECT_EQ(daily().getCounter(Counter::TodayPlayLuckyTimes), 1);
    // On disk too: a restart now brings back no free draw.
    UserDefault::getInstance()->reload();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("todayPlayLuckyTimes", 0), 1);
    int diamondsAfterFree = DataCenter::getInstance()->getDiamond();
    // The prize itself may be diamonds, so the amount can have grown but must not have fallen.
    EXPECT_GE(diamondsAfterFree, 30);  // the free draw took nothing

    tap(dialog->findWidget("Get_Btn"));
    EXPECT_EQ(result(lucky), nullptr);
    EXPECT_FALSE(usable(lucky->findWidget("LuckdrawUI_Btn01_Free")));
    ASSERT_TRUE(usable(lucky->findWidget("LuckdrawUI_Btn01")));
    tap(lucky->findWidget("LuckdrawUI_Btn01"));
    EXPECT_TRUE(lucky->isRolling());
    // The price is taken when the roll starts, so it is checked before any prize can change the
    // amount.
    EXPECT_EQ(DataCenter::getInstance()->getDiamond(), diamondsAfterFree - 25);
    EXPECT_EQ(newFrameMisses(), 0);
}

TEST_F(LuckySceneTest, FewDrawsLeftDisableTheButtonsThatNeedMore) {
    hero().diamond.encode(500);
    // 46 of the day's 50 draws are used. The 4 left allow a single draw but not a series of five.
    daily().setCounter(Counter::TodayPlayLuckyTimes, 46);
    LuckyScene* lucky = open();
    EXPECT_FALSE(lucky->findWidget("LuckdrawUI_Btn02")->isEnabled());
    EXPECT_TRUE(lucky->findWidget("LuckdrawUI_Btn01")->isEnabled());
    // The callback is called directly because a disabled button would not pass a tap on. It has to
    // refuse by itself, without taking diamonds.
    lucky->touchDrawCallback(LuckyScene::kSeriesDraws);
    EXPECT_FALSE(lucky->isRolling());
    EXPECT_EQ(DataCenter::getInstance()->getDiamond(), 500);

    // The counter changes behind the open scene, so the button is still enabled until the refused
    // draw updates it.
    daily().setCounter(Counter::TodayPlayLuckyTimes, 50);
    lucky->touchDrawCallback(1);
    EXPECT_FALSE(lucky->findWidget("LuckdrawUI_Btn01")->isEnabled());
    EXPECT_FALSE(lucky->isRolling());
    EXPECT_EQ(DataCenter::getInstance()->getDiamond(), 500);
}

// Every row of the fall table draws prize 9, the golden Gatling.
std::string fallTableOfPrizeNine() {
    std::string table = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LuckyFalls>\n";
    for (int row = 1; row <= 25; ++row)
        table += "<LuckyFall playTimes=\"" + std::to_string(row) + "\" item1=\"9\" item1Rate=\"1.0\"/>\n";
    return table + "</LuckyFalls>\n";
}

TEST_F(LuckySceneTest, AnOwnedPrizeBecomesItemSixAndStartsTheFallTableAgain) {
    overrideResource("data/LuckyFalls.xml", fallTableOfPrizeNine());
    // The tables are read again here, so the override has to be in place first.
    DataCenter::getInstance()->initData();
    hero().guns[69] = 400;
    daily().setCounter(Counter::TotalPlayLuckyTimes, 7);
    LuckyScene* lucky = open();
    Widget* slotNine = lucky->findWidget("LuckdrawUI_Prop_Btn09");
    // A slot whose prize is already owned shows Prop02 in place of Prop01.
    EXPECT_TRUE(find(slotNine, "Prop02")->isVisible());
    EXPECT_FALSE(find(slotNine, "Prop01")->isVisible());
    int diamondsBefore = DataCenter::getInstance()->getDiamond();

    tap(lucky->findWidget("LuckdrawUI_Btn01_Free"));
    // The item is settled as soon as the roll starts; the animation only leads to it. The table
    // gives 9, and owning that prize turns it into 6.
    EXPECT_EQ(lucky->getDrawnItem(), 6);
    waitForTheResult();
    EXPECT_EQ(lucky->getCurrentSlot(), 5);
    EXPECT_EQ(DataCenter::getInstance()->getDiamond() - diamondsBefore, 50);  // prize 6: 50 diamonds
    EXPECT_EQ(daily().getCounter(Counter::TotalPlayLuckyTimes), 0);
    // With the total back at 0 the next row is 2; the 7 draws set above no longer count.
    EXPECT_EQ(LuckyScene::nextFallRow(), 2);
}

TEST_F(LuckySceneTest, AFiveDrawSeriesRepeatsWithTheSameSeed) {
    std::vector<int> firstSeries;
    for (int run = 0; run < 2; ++run) {
        hero().diamond.encode(100);
        // One draw already used today means that no free one is left. Both counters and the
        // diamonds are set again so that the second run starts like the first.
        daily().setCounter(Counter::TodayPlayLuckyTimes, 1);
        daily().setCounter(Counter::TotalPlayLuckyTimes, 0);
        // The seed is set before the scene opens, so random numbers taken while opening are
        // repeated too.
        srand48(7);
        LuckyScene* lucky = open();
        tap(lucky->findWidget("LuckdrawUI_Btn02"));
        EXPECT_TRUE(lucky->isRolling());
        waitForTheResult();
        ASSERT_EQ(lucky->getSeriesPrizes().size(), 5u);
        LuckyGetReward* dialog = result(lucky);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->findWidget("Again_Btn_100")->isVisible());
        EXPECT_EQ(dialog->getPrizeNode()->getChildrenCount(), 5u);
        // Kept as a copy, since the next run opens a new LuckyScene.
        if (run == 0) firstSeries = lucky->getSeriesPrizes();
        else EXPECT_EQ(lucky->getSeriesPrizes(), firstSeries);
    }
}

}  // namespace
