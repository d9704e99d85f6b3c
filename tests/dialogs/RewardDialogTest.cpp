/*
 * Opens the daily sign-in, online-time, star and daily mission dialogs over an empty scene, taps
 * their buttons and checks what the widgets show and what the profile gains. Profile state sits
 * behind the DataCenter singleton, so a test writes its days, seconds, stars or counters first and
 * creates the dialog afterwards. Payouts are measured as the difference in gold or diamonds around
 * a tap, which keeps the starting balance out of the result. Reopening a dialog, or running
 * initData again, shows that a claim was stored and not just drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scenes/MenuFixture.h"
#include "data/ReadString.h"
#include "dialogs/PopDailyMission.h"
#include "dialogs/PopDailyReward.h"
#include "dialogs/PopOnline.h"
#include "dialogs/PopStarReward.h"
#include "dialogs/RewardIcons.h"
#include "dialogs/UpdateGoldHandler.h"
#include "engine/ImageView.h"
#include "engine/ListView.h"
#include "engine/SpriteFrame.h"

namespace {

class RewardDialogTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        runEmptyScene();
    }

    // Shows the dialog under tag 1008, which later checks use to tell whether it is still there,
    // and steps one frame before handing it back. A null is reported with EXPECT, because ASSERT
    // needs a void function, so the caller still receives the null.
    template <class Dialog>
    Dialog* open(Dialog* dialog) {
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) PopDialog::show(scene, dialog, VisibleRect::center() - Vec2(250, 140), 1008);
        stepFrames(1);
        return dialog;
    }

    // Signs in on the two days before today, so today is day 3.
    static void signedInTwoDaysBefore() {
        // The date is set ahead of each sign-in. The last setToday moves on to the 23rd with
        // nothing recorded, which leaves day 3 unclaimed.
        DailyCycle& daily = DataCenter::getInstance()->getDailyCycle();
        daily.setToday(2026, 12, 21);
        daily.recordSignIn(1);
        daily.setToday(2026, 12, 22);
        daily.recordSignIn(2);
        daily.setToday(2026, 12, 23);
    }

    // Gives an empty string when the widget is no ImageView or has no frame yet, so a comparison
    // with a frame name fails instead of dereferencing null.
    static std::string frameOf(Widget* widget) {
        auto* image = dynamic_cast<ImageView*>(widget);
        return image && image->getImage().getFrame() ? image->getImage().getFrame()->getName() : "";
    }
};

// Counts balance notifications, so a test can tell one update from none or from a repeat.
struct GoldWatch : UpdateGoldHandler {
    int updates = 0;
    void OnUpdateGold() override { ++updates; }
};

TEST_F(RewardDialogTest, SignInOnDayThreeStampsTheDaysBeforeAndPaysTodayOnce) {
    signedInTwoDaysBefore();
    int goldBefore = DataCenter::getInstance()->getGold();
    GoldWatch watch;
    PopDailyReward* dialog = open(PopDailyReward::create());
    // Has to be set before the tap, since the claim is what triggers the notification counted
    // below.
    dialog->setHandler(&watch);
    struct Day {
        const char* panel;
        bool lit, stamped, active;
    };
    // Expected state by panel when days 1 and 2 are signed and today is day 3: the first two carry
    // the stamp only, the third is lit with an active button, and the later ones have none of the
    // three.
    const Day days[] = {
        {"DailyUI_Bg01", false, true, false}, {"DailyUI_Bg02", false, true, false}, {"DailyUI_Bg03", true, false, true},
        {"DailyUI_Bg04", false, false, false}, {"DailyUI_Bg05", false, false, false}, {"DailyUI_Bg06", false, false, false},
        {"DailyUI_Bg07A", false, false, false},
    };
    for (const Day& day : days) {
        EXPECT_EQ(find(dialog, day.panel, "Day_Light")->isVisible(), day.lit) << day.panel;
        EXPECT_EQ(find(dialog, day.panel, "RewardUI_Get_Bg")->isVisible(), day.stamped) << day.panel;
        EXPECT_EQ(isActive(find(dialog, day.panel, "Get_Btn01")), day.active) << day.panel;
    }
    EXPECT_EQ(textOf(find(dialog, "DailyUI_Bg03", "Title_Txt")), "Day 3");
    EXPECT_EQ(textOf(find(dialog, "DailyUI_Bg03", "Img_Num")), "x1000");
    EXPECT_FALSE(find(dialog, "DailyUI_Bg07B")->isVisible());

    tap(find(dialog, "DailyUI_Bg03", "Get_Btn01"));
    EXPECT_EQ(scene->getChildByTag(1008), nullptr);
    EXPECT_EQ(DataCenter::getInstance()->getGold() - goldBefore, 1000);
    EXPECT_EQ(watch.updates, 1);  // the menu beneath shows the new balance
    // ASSERT stops the test here on an empty list, because the next lines index element 0.
    ASSERT_EQ(gotItemPops().size(), 1u);
    EXPECT_EQ(textOf(find(gotItemPops()[0], "Item_Name")), "x1000");
    EXPECT_EQ(frameOf(find(gotItemPops()[0], "Item_Img")), "Item_Gold_Img02.png");

    // Reopened the same day: today lit, stamped and no longer claimable.
    dialog = open(PopDailyReward::create());
    EXPECT_TRUE(find(dialog, "DailyUI_Bg03", "Day_Light")->isVisible());
    EXPECT_TRUE(find(dialog, "DailyUI_Bg03", "RewardUI_Get_Bg")->isVisible());
    EXPECT_FALSE(isActive(find(dialog, "DailyUI_Bg03", "Get_Btn01")));
    EXPECT_EQ(newFrameMisses(), 0);
}

TEST_F(RewardDialogTest, DaySevenWithItsGunOwnedShowsTheSubstitutePanel) {
    // Owning the gun is what switches day seven from panel 07A to 07B, so the entry is written
    // before the dialog is created. The substitute is 30 diamonds.
    DataCenter::getInstance()->getHeroData().guns[80] = 10;
    PopDailyReward* dialog = open(PopDailyReward::create());
    EXPECT_FALSE(find(dialog, "DailyUI_Bg07A")->isVisible());
    EXPECT_FALSE(find(dialog, "DailyUI_Bg07A", "Get_Btn01")->isVisible());
    ASSERT_TRUE(find(dialog, "DailyUI_Bg07B")->isVisible());
    EXPECT_EQ(frameOf(find(dialog, "DailyUI_Bg07B", "RewardUI_Prop_Img")), "Item_Diamond_Img02.png");
    EXPECT_EQ(textOf(find(dialog, "DailyUI_Bg07B", "Img_Num")), "x30");
}

TEST_F(RewardDialogTest, AnOnlineRewardTurnsClaimableOnTheTickAfterItsMinutes) {
    DataCenter* profile = DataCenter::getInstance();
    // 299 seconds, one short of the 300 that the "5 minutes" reward needs, so the label reads
    // 04:59 and the button is still inactive.
    profile->getDailyCycle().setOnlineSeconds(4 * 60 + 59);
    PopOnline* dialog = open(PopOnline::create());
    Widget* first = find(dialog, "RewardUI_Bg01", "Get_Btn01");
    EXPECT_FALSE(isActive(first));
    EXPECT_EQ(textOf(find(dialog, "Label_OnlineTimeNum")), "04:59");
    EXPECT_EQ(textOf(find(dialog, "RewardUI_Bg01", "Title_Txt")), "5 minutes");

    // Slightly over a second, so that one whole tick passes: 299 becomes 300 and the first reward
    // opens while the second stays shut.
    stepSeconds(1.1f);
    EXPECT_TRUE(isActive(first));
    EXPECT_FALSE(isActive(find(dialog, "RewardUI_Bg02", "Get_Btn01")));

    int goldBefore = profile->getGold();
    tap(first);
    EXPECT_EQ(profile->getGold() - goldBefore, 300);
    EXPECT_EQ(gotItemPops().size(), 1u);
    EXPECT_NE(scene->getChildByTag(1008), nullptr);  // stays open
    // The claimed look is checked after a further tick, with the same dialog still open.
    stepSeconds(1.1f);
    EXPECT_FALSE(isActive(first));
    EXPECT_TRUE(find(dialog, "RewardUI_Bg01", "RewardUI_Get_Bg")->isVisible());
}

TEST_F(RewardDialogTest, AStarRowWithOneRewardShowsOnePictureAndPaysIt) {
    DataCenter* profile = DataCenter::getInstance();
    profile->currSeason = 1;
    // One star on each of eight levels makes 8 in total, the number the dialog is created with,
    // and the button is expected to be active.
    for (int level = 1; level <= 8; ++level) profile->getUserData()->setLevelStar(level, 1);
    PopStarReward* dialog = open(PopStarReward::create(8));
    EXPECT_TRUE(find(dialog, "Prop_Img01")->isVisible());
    EXPECT_FALSE(find(dialog, "Prop_Img02")->isVisible());
    EXPECT_FALSE(find(dialog, "Prop_Img03")->isVisible());
    EXPECT_EQ(textOf(find(dialog, "Num01")), "x1000");
    ASSERT_TRUE(isActive(find(dialog, "Get_Btn")));

    int goldBefore = profile->getGold();
    tap(find(dialog, "Get_Btn"));
    EXPECT_EQ(profile->getGold() - goldBefore, 1000);
    EXPECT_EQ(gotItemPops().size(), 1u);
    // A second dialog knows nothing of the first one's button, so its inactive state and claimed
    // text must come from the stored claim.
    dialog = open(PopStarReward::create(8));
    EXPECT_FALSE(isActive(find(dialog, "Get_Btn")));
    EXPECT_EQ(textOf(find(dialog, "Get_Btn")), ReadString::text("strID_yilinqu"));
}

// Five kill missions: 2 and 4 done, 5 done and claimed, 1 and 3 still open.
constexpr const char* kFiveMissions = R"(<?xml version="1.0" encoding="UTF-8"?>
<DailyMissions>
    <Mission id="1" type="7" value="900" diamond="0" gold="100" name="a" name_en="strID_mission1_name" desc="a" desc_en="strID_mission1_desc"/>
    <Mission id="2" type="7" value="10" diamond="0" gold="200" name="b" name_en="strID_mission2_name" desc="b" desc_en="strID_mission2_desc"/>
    <Mission id="3" type="7" value="900" diamond="0" gold="300" name="c" name_en="strID_mission3_name" desc="c" desc_en="strID_mission3_desc"/>
    <Mission id="4" type="7" value="10" diamond="5" gold="400" name="d" name_en="strID_mission4_name" desc="d" desc_en="strID_mission4_desc"/>
    <Mission id="5" type="7" value="10" diamond="0" gold="500" name="e" name_en="strID_mission5_name" desc="e" desc_en="strID_mission5_desc"/>
</DailyMissions>
)";

class MissionDialogTest : public RewardDialogTest {
protected:
    void SetUp() override {
        RewardDialogTest::SetUp();
        // The mission file is replaced before initData runs. The counter and the claim are written
        // after it, so that loading cannot overwrite them.
        overrideResource("data/DailyMissions.xml", kFiveMissions);
        DataCenter* profile = DataCenter::getInstance();
        profile->initData();
        // With 10 kills, the missions of value 10 (2, 4 and 5) are met and those of value 900 (1
        // and 3) are not.
        profile->getDailyCycle().setCounter(DailyCycle::Counter::TodayKillNum, 10);
        // Marks mission 5 as claimed in group 1, the same number the tests pass to
        // PopDailyMission::create.
        profile->getDailyCycle().getMissionRewardsGot(1)[5] = 1;
    }

    // Reads the missions in display order from the tag of each row's button, which holds the
    // mission id. Without a list the result is empty and the comparison in the test fails.
    std::vector<int> listedIds(PopDailyMission* dialog) {
        std::vector<int> ids;
        auto* list = dynamic_cast<ListView*>(find(dialog, "ListView_Container"));
        if (list == nullptr) return ids;
        for (Widget* row : list->getItems()) ids.push_back(find(row, "Button_Get")->getTag());
        return ids;
    }
};

TEST_F(MissionDialogTest, ClaimableFirstThenOpenThenClaimed) {
    PopDailyMission* dialog = open(PopDailyMission::create(1));
    // Missions 2 and 4 are met and unclaimed, 1 and 3 unmet, 5 claimed; within a group the ids
    // ascend. Row indexes below follow this order, so item 1 is mission 4, item 2 is mission 1 and
    // item 4 is mission 5.
    EXPECT_EQ(listedIds(dialog), (std::vector<int>{2, 4, 1, 3, 5}));
    auto* list = dynamic_cast<ListView*>(find(dialog, "ListView_Container"));
    Widget* four = list->getItem(1);
    EXPECT_TRUE(find(four, "Image_Diamond")->isVisible());
    EXPECT_TRUE(find(four, "Image_Gold")->isVisible());
    // Mission 4 lists 5 diamonds and 400 gold. Both pictures show, but the number is the diamond
    // amount.
    EXPECT_EQ(textOf(find(four, "Label_RewardNum")), "5");
    EXPECT_EQ(textOf(find(four, "Label_Progress")), "10/10");
    EXPECT_EQ(textOf(find(list->getItem(4), "Button_Get")), ReadString::text("strID_yilinqu"));
    EXPECT_EQ(textOf(find(list->getItem(2), "Button_Get")), ReadString::text("strID_weiwancheng"));
}

TEST_F(MissionDialogTest, AClaimChangesOnlyItsRowAndSurvivesARestart) {
    DataCenter* profile = DataCenter::getInstance();
    PopDailyMission* dialog = open(PopDailyMission::create(1));
    auto* list = dynamic_cast<ListView*>(find(dialog, "ListView_Container"));
    int diamondsBefore = profile->getDiamond();
    int goldBefore = profile->getGold();
    tap(find(list->getItem(1), "Button_Get"));  // mission 4: diamonds only
    EXPECT_EQ(profile->getDiamond() - diamondsBefore, 5);
    EXPECT_EQ(profile->getGold(), goldBefore);
    EXPECT_EQ(gotItemPops().size(), 1u);
    // Mission 4 is now claimed yet keeps its second place: the open list is not sorted again, so
    // the row indexes used here stay valid.
    EXPECT_EQ(listedIds(dialog), (std::vector<int>{2, 4, 1, 3, 5}));
    EXPECT_FALSE(isActive(find(list->getItem(1), "Button_Get")));
    EXPECT_TRUE(isActive(find(list->getItem(0), "Button_Get")));

    // Quit now: the next start has both the diamonds and the claimed flag.
    int diamondsAfter = profile->getDiamond();
    // Stands in for a restart by loading the profile again within the same process.
    profile->initData();
    EXPECT_EQ(profile->getDiamond(), diamondsAfter);
    EXPECT_TRUE(profile->isGotMissionReward(1, 4));
}

// Needs no scene, hence the plain TEST. It checks types 1 and 12 and the values just outside them,
// 0 and 13, which give an empty name.
TEST(RewardIconsTest, EveryRewardTypeHasItsPicture) {
    EXPECT_EQ(RewardIcons::frameName(1), "Item_Diamond_Img02.png");
    EXPECT_EQ(RewardIcons::frameName(12), "Prop_Bullet.png");
    EXPECT_EQ(RewardIcons::frameName(0), "");
    EXPECT_EQ(RewardIcons::frameName(13), "");
}

}  // namespace
