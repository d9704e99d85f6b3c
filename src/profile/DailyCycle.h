#pragma once

#include <map>
#include <string>

// The day-bound part of the profile: the mission counters, the online-time clock, the local date
// they belong to, the sign-in streak dates and the claimed mission and achievement flags. Counters,
// clock and dates live in the key-value store, the flags in their own property-list files.
class DailyCycle {
public:
    enum class Counter {
        TodayToplistScore,
        TodayKillNum,
        TodayPlayTdModeTimes,
        TodayPlayLuckyTimes,
        TotalToplistScore,
        TotalDeadTimes,
        TotalKillNum,
        TotalPlayLuckyTimes,
    };
    struct CounterKey {
        Counter counter;
        const char* key;
        bool daily;
    };
    static const CounterKey kCounterKeys[8];

    struct Date {
        int year = 0, month = 0, day = 0;
        bool isZero() const { return year == 0 && month == 0 && day == 0; }
        int number() const { return year * 10000 + month * 100 + day; }
        bool operator==(const Date&) const = default;
    };

    static constexpr const char* kDefaultLocalToday = "20160505";
    static constexpr const char* kDailyMissionRewardsFile = "DailyMissionRewards.plist";
    static constexpr const char* kAchievementRewardsFile = "AchievementRewards.plist";

    // The counters and both flag files; a missing file means nothing claimed.
    void loadStatisticsData();
    // Counters, the online seconds (whole) and both flag files; flushes the store.
    void saveStatisticsData();
    // The online seconds and the local-today date, as the launch and the return to the foreground read them.
    void loadOnlineTime();
    void storeOnlineTime() const;
    // "LastDay" and "LastGetAwardDay".
    void loadSignInDates();
    void storeSignInDates() const;

    int getCounter(Counter counter) const;
    void setCounter(Counter counter, int value);
    void addCounter(Counter counter, int amount = 1);
    // Raises the counter to `value` when that is higher (best scores).
    void raiseCounter(Counter counter, int value);
    void clearDailyCounters();

    float getOnlineSeconds() const { return onlineSeconds_; }
    void setOnlineSeconds(float seconds) { onlineSeconds_ = seconds; }
    void addOnlineSeconds(float seconds) { onlineSeconds_ += seconds; }
    const std::string& getLocalTodayTimeStr() const { return localTodayTimeStr_; }
    void setLocalTodayTimeStr(const std::string& date) { localTodayTimeStr_ = date; }

    // Sign-in: today as the date service reported it (zero until then), and the streak's dates.
    void setToday(int year, int month, int day) { today_ = {year, month, day}; }
    const Date& getToday() const { return today_; }
    const Date& getFirstSignInDay() const { return firstSignInDay_; }
    const Date& getLastSignInDay() const { return lastSignInDay_; }
    // An unknown today counts as claimed: nothing can be claimed before the date is known.
    bool isGetTodayDailyAward() const;
    // Day 1 to 7 of the streak that today's claim continues.
    int getDailyDays() const;
    // Today's claim on day `day` of the streak; day 1 starts a new streak.
    void recordSignIn(int day);

    std::map<int, int>& getMissionRewardsGot(int kind);
    const std::map<int, int>& getMissionRewardsGot(int kind) const;

    static Date parseDate(const std::string& text);
    static std::string formatDate(const Date& date);

private:
    std::map<Counter, int> counters_;
    float onlineSeconds_ = 0;
    std::string localTodayTimeStr_ = kDefaultLocalToday;
    Date today_;
    Date firstSignInDay_;
    Date lastSignInDay_;
    std::map<int, int> dailyMissionRewardsGot_;
    std::map<int, int> achievementRewardsGot_;
};
