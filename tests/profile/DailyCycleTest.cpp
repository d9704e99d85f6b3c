/*
 * Checks what a calendar day does to a profile: the counters that restart, the item top-up, the
 * sign-in streak and the rewards for online time, stars and missions. Two dates are in play:
 * setDate moves the clock that a launch or enterFg looks at, while the sign-in calls go by
 * setToday, so the streak tests leave the clock alone. A relaunch is acted out by calling
 * buildProfile again, with UserDefault reloaded first where the test wants the stored values and
 * not the ones in memory.
 */
#include "ProfileFixture.h"
#include "engine/Director.h"
#include "profile/RewardClaims.h"
#include "startup/AndroidInterface.h"

namespace {

using Counter = DailyCycle::Counter;

// The accessors look up the one DataCenter on each call, so they can still be used after a test
// has run buildProfile a second time.
class DailyCycleTest : public ProfileFixture {
protected:
    // Today as the date service reports it, then the claim the sign-in dialog makes.
    Reward signInOn(int year, int month, int day) {
        // The date has to be set before the check: with no day reported the award reads as already
        // claimed, and the expectation below would fail.
        profile().setToday(year, month, day);
        EXPECT_FALSE(profile().isGetTodayDailyAward());
        // The claim itself pays into the profile. The returned Reward tells what was paid, and the
        // caller must not hand it out again.
        return profile().getTodayDailyAward();
    }

    DataCenter& profile() { return *DataCenter::getInstance(); }
    HeroData& hero() { return profile().getHeroData(); }
};

}  // namespace

// The very first launch goes through the new-day step too, which is why item 4 is at 3 and today's
// date is already in UserDefault.
TEST_F(DailyCycleTest, FirstLaunchStartsANewDay) {
    DataCenter& p = buildProfile();
    EXPECT_EQ(p.getOwnItems(4), 3);
    EXPECT_EQ(p.getDailyCycle().getLocalTodayTimeStr(), "20261223");
    EXPECT_EQ(p.getOnlineSeconds(), 0);
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("localTodayTimeStr"), "20261223");
    EXPECT_TRUE(p.isEffectEnabled() && p.isBackgroundMusicEnabled() && p.isVibrate() && p.isNotification());
    EXPECT_EQ(p.getGold(), 800);
    EXPECT_EQ(p.getDiamond(), 30);
    EXPECT_EQ(hero().name, "UserName");
    EXPECT_EQ(p.getStatData()->firstEnterTime, "20261223");
    // No sign-in has been made yet, and an unset date has the number 0.
    EXPECT_EQ(p.getDailyCycle().getFirstSignInDay().number(), 0);
    // The launch changes the hero in memory; the file waits for the next save.
    EXPECT_FALSE(saves.exists("Hero.plist"));
}

TEST_F(DailyCycleTest, LaunchOnANewDayTopsUpTheSavedFullscreenCount) {
    // saved count -> count after a launch on the next day (a top-up to 3 at 2 or less)
    const std::pair<int, int> kCases[] = {{0, 3}, {1, 3}, {2, 3}, {5, 5}};
    int day = 1;
    for (const auto& [saved, expected] : kCases) {
        // Every case uses two days of its own (1 and 2, then 3 and 4, and so on), so no case
        // begins on a day that an earlier one has already stored.
        setDate(2026, 11, day++);
        buildProfile();
        // Set after the launch, because the launch itself may top the count up.
        hero().items[4] = saved;
        // A fresh profile starts with 800 gold, so finding 4444 later proves that the save was
        // read back.
        hero().gold.encode(4444);
        // Writing into the hero directly sets no change flag, so the save has to be forced.
        ASSERT_TRUE(profile().saveHeroData(true));
        profile().enterBg();
        setDate(2026, 11, day++);
        buildProfile();  // a launch on the next day
        EXPECT_EQ(profile().getOwnItems(4), expected) << saved;
        EXPECT_EQ(profile().getGold(), 4444);
        EXPECT_EQ(hero().currSlotId, 1);
        // Not forced: the top-up reaches the disk here because it marked the hero as changed.
        EXPECT_TRUE(profile().saveHeroData(false));
        buildProfile();  // the same day again: the top-up was saved and is not given twice
        EXPECT_EQ(profile().getOwnItems(4), expected) << saved;
    }
}

// Going to the background and back within one date must leave both the counters and the online
// clock as they were.
TEST_F(DailyCycleTest, SameDayReturnKeepsTheCounters) {
    buildProfile();
    profile().getDailyCycle().addCounter(Counter::TodayKillNum, 12);
    profile().updateCountDown(40);
    profile().enterBg();
    profile().enterFg();
    EXPECT_EQ(profile().getDailyCycle().getCounter(Counter::TodayKillNum), 12);
    EXPECT_EQ(profile().getOnlineSeconds(), 40);
}

// The two times are two minutes apart: the changed date triggers the reset, not the time spent
// away. Today counters, daily mission flags, online seconds and online reward flags start over,
// while totals and achievements stay.
TEST_F(DailyCycleTest, MidnightResetOnReturn) {
    setDate(2026, 12, 23, 23, 59);
    buildProfile();
    DailyCycle& daily = profile().getDailyCycle();
    daily.addCounter(Counter::TodayKillNum, 30);
    daily.addCounter(Counter::TotalKillNum, 30);
    daily.setCounter(Counter::TodayPlayTdModeTimes, 4);
    // The first number picks the list: 1 holds the daily missions, which midnight clears, and 2
    // the achievements, which it leaves alone.
    daily.getMissionRewardsGot(1)[1] = 1;
    daily.getMissionRewardsGot(2)[14] = 1;
    profile().getUserData()->setOnlineRewardGot(1);
    // Item 4 is one short of the daily 3 and must be topped up. Item 1 shows that the other stock
    // is not touched.
    hero().items[4] = 2;
    hero().items[1] = 5;
    profile().updateCountDown(500);
    profile().enterBg();

    setDate(2026, 12, 24, 0, 1);
    // The reset works in place, so the reference taken before it still reads the live counters.
    profile().enterFg();
    EXPECT_EQ(daily.getCounter(Counter::TodayKillNum), 0);
    EXPECT_EQ(daily.getCounter(Counter::TodayPlayTdModeTimes), 0);
    EXPECT_EQ(daily.getCounter(Counter::TotalKillNum), 30);
    EXPECT_EQ(profile().getOnlineSeconds(), 0);
    EXPECT_EQ(daily.getLocalTodayTimeStr(), "20261224");
    EXPECT_FALSE(profile().isGotMissionReward(1, 1));
    EXPECT_TRUE(profile().isGotMissionReward(2, 14));  // achievements are for ever
    EXPECT_EQ(profile().getOwnItems(4), 3);
    EXPECT_EQ(profile().getOwnItems(1), 5);
    EXPECT_EQ(profile().getUserData()->isOnlineRewardGot(1), 0);

    // All of it is on disk, as the next launch reads it.
    UserDefault::getInstance()->reload();
    buildProfile();
    EXPECT_EQ(profile().getDailyCycle().getCounter(Counter::TodayKillNum), 0);
    EXPECT_EQ(profile().getDailyCycle().getCounter(Counter::TotalKillNum), 30);
    EXPECT_EQ(profile().getDailyCycle().getLocalTodayTimeStr(), "20261224");
    EXPECT_EQ(profile().getUserData()->isOnlineRewardGot(1), 0);
    EXPECT_TRUE(profile().isGotMissionReward(2, 14));
}

// The return to the foreground follows the same rule as a launch: 7 is already above 3, so it is
// neither cut to 3 nor raised to 10.
TEST_F(DailyCycleTest, ARichPlayerKeepsMoreThanThreeFullscreenItems) {
    buildProfile();
    hero().items[4] = 7;
    setDate(2026, 12, 24);
    profile().enterFg();
    EXPECT_EQ(profile().getOwnItems(4), 7);
}

// Until a date is reported there is nothing to compare the last claim with, so callers that ask
// first make no claim.
TEST_F(DailyCycleTest, UnknownTodayCountsAsClaimed) {
    buildProfile();
    EXPECT_TRUE(profile().isGetTodayDailyAward());
    profile().setToday(2026, 12, 23);
    EXPECT_FALSE(profile().isGetTodayDailyAward());
    // The number includes today: with no claim made yet, the next one is for day 1.
    EXPECT_EQ(profile().getDailyDays(), 1);
}

// getDailyDays is asked before each claim and already counts the day to be claimed: on the third
// day two claims are behind it and it says 3.
TEST_F(DailyCycleTest, ConsecutiveDaysClimbTheStreakAndASkippedDayRestartsIt) {
    buildProfile();
    const int kGold[] = {500, 0, 1000};  // rows 1 and 3 pay gold
    // Days 4 and 5 only lengthen the streak; their payouts are not compared.
    for (int day = 1; day <= 5; ++day) {
        profile().setToday(2026, 12, 22 + day);
        EXPECT_EQ(profile().getDailyDays(), day);
        int goldBefore = profile().getGold();
        signInOn(2026, 12, 22 + day);
        if (day <= 3) {
            EXPECT_EQ(profile().getGold() - goldBefore, kGold[day - 1]) << day;
        }
        EXPECT_TRUE(profile().isGetTodayDailyAward());
    }
    // LastDay stays on the first day of the streak while LastGetAwardDay moves with each claim.
    // Five claims from the 23rd leave the 23rd and the 27th, and 27 - 23 + 1 = 5 days.
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("LastDay"), "20261223");
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("LastGetAwardDay"), "20261227");
    // Nothing in this test calls saveHeroData or enterBg, so the claim must have written the hero
    // file itself.
    EXPECT_TRUE(saves.exists("Hero.plist"));
    profile().setToday(2026, 12, 29);  // the 28th was skipped
    EXPECT_EQ(profile().getDailyDays(), 1);
    signInOn(2026, 12, 29);
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("LastDay"), "20261229");

    // The dates survive a relaunch.
    UserDefault::getInstance()->reload();
    buildProfile();
    profile().setToday(2026, 12, 30);
    EXPECT_EQ(profile().getDailyDays(), 2);
}

// Days must be counted on the calendar and not by subtracting the eight-digit date strings: from
// the last day of this year to the first of the next that difference would be 8870 instead of 1.
TEST_F(DailyCycleTest, StreakRunsOverMonthAndYearEnds) {
    buildProfile();
    for (int day = 29; day <= 31; ++day) signInOn(2026, 12, day);
    profile().setToday(2027, 1, 1);
    EXPECT_EQ(profile().getDailyDays(), 4);
}

TEST_F(DailyCycleTest, DaySevenWithGun80PaysRowEightThenANewCycle) {
    buildProfile();
    for (int day = 1; day <= 6; ++day) signInOn(2026, 12, day);
    // An entry with no rounds left still counts as owning the gun, and that switches day seven
    // from the gun to the diamonds.
    hero().guns[80] = 0;
    // Read after the first six claims, so that only the payout of day seven is measured.
    int diamondsBefore = profile().getDiamond();
    profile().setToday(2026, 12, 7);
    EXPECT_EQ(profile().getDailyDays(), 7);
    Reward reward = signInOn(2026, 12, 7);
    EXPECT_EQ(reward.type, 1);
    EXPECT_EQ(reward.num, 30);
    EXPECT_EQ(profile().getDiamond() - diamondsBefore, 30);
    profile().setToday(2026, 12, 8);
    // No day was skipped here: the cycle is seven days long and starts over after the last.
    EXPECT_EQ(profile().getDailyDays(), 1);
}

// Reward type 9 hands over gun 80 with 80 rounds, which shows in the stock right after the claim.
TEST_F(DailyCycleTest, DaySevenWithoutGun80GivesTheGun) {
    buildProfile();
    for (int day = 1; day <= 6; ++day) signInOn(2026, 12, day);
    Reward reward = signInOn(2026, 12, 7);
    EXPECT_EQ(reward.type, 9);
    EXPECT_EQ(profile().getGunBullets(80), 80);
}

TEST_F(DailyCycleTest, OnlineRewardAtFiveMinutesAndAgainAfterMidnight) {
    buildProfile();
    profile().updateCountDown(299);
    // The first reward opens at 300 seconds, so 299 is refused and one second more is enough. The
    // second one needs a longer time and stays shut.
    EXPECT_FALSE(RewardClaims::canClaimOnlineReward(1));
    EXPECT_TRUE(RewardClaims::claimOnlineReward(1).empty());
    profile().updateCountDown(1);
    EXPECT_TRUE(RewardClaims::canClaimOnlineReward(1));
    EXPECT_FALSE(RewardClaims::canClaimOnlineReward(2));
    int goldBefore = profile().getGold();
    std::vector<Reward> paid = RewardClaims::claimOnlineReward(1);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(profile().getGold() - goldBefore, 300);
    EXPECT_FALSE(RewardClaims::canClaimOnlineReward(1));
    EXPECT_EQ(profile().getStatData()->getOnlineTimes, 1);
    // A separate object loaded from the file shows what the claim wrote, not what the running
    // profile holds in memory.
    UserData onDisk;
    ASSERT_TRUE(onDisk.loadData());
    EXPECT_EQ(onDisk.isOnlineRewardGot(1), 1);

    profile().enterBg();
    setDate(2026, 12, 24, 0, 1);
    profile().enterFg();
    EXPECT_FALSE(RewardClaims::canClaimOnlineReward(1));  // the clock starts again at 0
    // If the claimed flag had survived midnight, these 300 new seconds would still not open the
    // reward.
    profile().updateCountDown(300);
    EXPECT_TRUE(RewardClaims::canClaimOnlineReward(1));
}

TEST_F(DailyCycleTest, StarRewardsNeedTheStarsAndAreClaimedOnce) {
    buildProfile();
    UserData& userData = *profile().getUserData();
    // Four levels with 2 stars each make 8 for season 1, exactly the first step and half of the
    // second.
    for (int level = 1; level <= 4; ++level) userData.setLevelStar(level, 2);
    EXPECT_EQ(userData.getTotalStarsBySeason(1), 8);
    EXPECT_FALSE(RewardClaims::canClaimStarReward(1, 16));
    int goldBefore = profile().getGold();
    EXPECT_EQ(RewardClaims::claimStarReward(1, 8).size(), 1u);
    EXPECT_EQ(profile().getGold() - goldBefore, 1000);
    EXPECT_TRUE(userData.isStarRewardGot(1, 8));
    // A refused claim returns an empty list. Here the stars are still there, so the claimed flag
    // is what stops it.
    EXPECT_TRUE(RewardClaims::claimStarReward(1, 8).empty());
    // Four more levels bring the season to 16. That step pays two rewards where the first paid
    // one.
    for (int level = 5; level <= 8; ++level) userData.setLevelStar(level, 2);
    EXPECT_EQ(RewardClaims::claimStarReward(1, 16).size(), 2u);
    UserData onDisk;
    ASSERT_TRUE(onDisk.loadData());
    EXPECT_TRUE(onDisk.isStarRewardGot(1, 16));
}

TEST_F(DailyCycleTest, MissionProgressCompletionAndRewards) {
    buildProfile();
    DailyCycle& daily = profile().getDailyCycle();
    std::string text = "untouched";
    daily.addCounter(Counter::TodayKillNum, 49);
    EXPECT_TRUE(profile().getMissionProgress(1, 1, text));
    EXPECT_EQ(text, "49/50");
    EXPECT_FALSE(profile().isCompleteMission(1, 1));
    // The default step is 1, which takes the count from 49 to the 50 that the mission asks for.
    daily.addCounter(Counter::TodayKillNum);
    EXPECT_TRUE(profile().isCompleteMission(1, 1));
    int goldBefore = profile().getGold();
    // One call pays, sets the flag and saves both; no separate save follows before the rebuild
    // below.
    Reward reward = profile().getDailyMissionReward(1, 1);
    EXPECT_EQ(reward.type, 2);
    EXPECT_EQ(profile().getGold() - goldBefore, 300);
    EXPECT_TRUE(profile().isGotMissionReward(1, 1));
    EXPECT_TRUE(saves.exists("DailyMissionRewards.plist"));
    // The payout is on disk with the flag: a restart right now keeps both.
    int goldAfter = profile().getGold();
    buildProfile();
    EXPECT_EQ(profile().getGold(), goldAfter);
    EXPECT_TRUE(profile().isGotMissionReward(1, 1));

    daily.setCounter(Counter::TodayKillNum, 1000);
    int diamondsBefore = profile().getDiamond();
    EXPECT_EQ(profile().getDailyMissionReward(1, 4).type, 1);  // diamonds only
    EXPECT_EQ(profile().getDiamond() - diamondsBefore, 5);

    // Achievements: campaign progress, deaths, owning a gun, expert progress.
    text = "untouched";
    // A campaign achievement has no count to show, so the call returns false and leaves the
    // caller's text as it was.
    EXPECT_FALSE(profile().getMissionProgress(2, 2, text));
    EXPECT_EQ(text, "untouched");
    EXPECT_FALSE(profile().isCompleteMission(2, 2));  // value 8
    // Season 2, level 1 is number (2 - 1) * 8 + 1 = 9, which is past the value 8.
    profile().updateProgress(2, 1);                    // progress number 9
    EXPECT_TRUE(profile().isCompleteMission(2, 2));
    daily.addCounter(Counter::TotalDeadTimes);
    EXPECT_TRUE(profile().getMissionProgress(2, 14, text));
    EXPECT_EQ(text, "1/1");
    EXPECT_TRUE(profile().isCompleteMission(2, 14));
    EXPECT_FALSE(profile().isCompleteMission(2, 17));
    // Owning is decided by the entry in the map, so a gun without rounds completes the mission.
    hero().guns[20] = 0;
    EXPECT_TRUE(profile().isCompleteMission(2, 17));
    EXPECT_FALSE(profile().isCompleteMission(2, 8));
    // Expert progress is kept apart: the campaign step above did not complete this mission.
    profile().updateExpertProgress(2, 1);
    EXPECT_TRUE(profile().isCompleteMission(2, 8));
    // Completing a mission does not claim it. The flag waits for the reward call.
    EXPECT_FALSE(profile().isGotMissionReward(2, 8));
}

TEST_F(DailyCycleTest, CountersAndFlagsPersistThroughTheStore) {
    buildProfile();
    DailyCycle& daily = profile().getDailyCycle();
    daily.raiseCounter(Counter::TodayToplistScore, 900);
    // raiseCounter keeps the higher score, so 400 after 900 changes nothing.
    daily.raiseCounter(Counter::TodayToplistScore, 400);
    daily.addCounter(Counter::TotalPlayLuckyTimes, 3);
    daily.getMissionRewardsGot(2)[3] = 1;
    // The seconds are stored as a whole number with the fraction cut off: 61.7 becomes 61, not 62.
    profile().updateCountDown(61.7f);
    // This one call has to store the counters, the achievement flag and the online seconds, as the
    // test does not go to the background.
    profile().saveStatisticsData();
    UserDefault::getInstance()->reload();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("onlineSeconds"), 61);
    buildProfile();
    EXPECT_EQ(profile().getDailyCycle().getCounter(Counter::TodayToplistScore), 900);
    EXPECT_EQ(profile().getDailyCycle().getCounter(Counter::TotalPlayLuckyTimes), 3);
    EXPECT_TRUE(profile().isGotMissionReward(2, 3));
    EXPECT_EQ(profile().getOnlineSeconds(), 61);
}

TEST_F(DailyCycleTest, OnlineTimeCountsWhileTheFrameLoopRuns) {
    buildProfile();
    Director* director = Director::getInstance();
    director->startAnimation();
    // 150 frames of 1/60 second are 2.5 seconds, so a timer that fires once a second has fired
    // twice.
    for (int frame = 0; frame < 150; ++frame) director->mainLoop(1.0f / 60);
    EXPECT_EQ(profile().getOnlineSeconds(), 2);  // one call a second
    director->stopAnimation();  // in the background nothing counts
    for (int frame = 0; frame < 120; ++frame) director->mainLoop(1.0f / 60);
    EXPECT_EQ(profile().getOnlineSeconds(), 2);
    // The Director is shared and outlives this test. Left scheduled, the profile's timer would go
    // on running in later tests that drive the loop.
    director->getScheduler()->unscheduleAllForTarget(&profile());
}

TEST_F(DailyCycleTest, SignInShowsItsTipAndTheGotItemPopUp) {
    buildProfile();
    std::pair<int, int> shown;
    AndroidInterface::getInstance()->setGetItemPopHandler([&](int type, int num) { shown = {type, num}; });
    signInOn(2026, 12, 23);
    // The handler holds a reference to a local variable, so it must be gone before the test
    // returns.
    AndroidInterface::getInstance()->setGetItemPopHandler(nullptr);
    EXPECT_EQ(AndroidInterface::getInstance()->getLastTip(), ReadString::text("strID_qiandaochengong"));
    // Two empty strings would also pass the comparison above, so the text is checked to be there
    // at all.
    EXPECT_FALSE(AndroidInterface::getInstance()->getLastTip().empty());
    EXPECT_EQ(shown, std::make_pair(2, 500));
}
