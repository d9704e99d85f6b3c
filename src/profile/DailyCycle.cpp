/*
 * Keeps the counters, online time, sign-in dates and claimed rewards in memory and moves them to
 * and from storage on request. Changes to the members reach the store only through the save and
 * store methods, and of these only saveStatisticsData() flushes it. The sign-in rules compare
 * three dates: today, the last claim and the first claim of the streak. Today itself isn't stored
 * here and has to be set before a claim is judged or recorded.
 */
#include "profile/DailyCycle.h"

#include <cstdio>
#include <cstdlib>

#include "engine/UserDefault.h"
#include "profile/PlistWriter.h"

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kStreakDays = 7;
constexpr int kAchievementKind = 2;
constexpr const char* kFirstSignInKey = "LastDay";
constexpr const char* kLastSignInKey = "LastGetAwardDay";
constexpr const char* kNoDate = "00000000";

// Days since 1970-01-01 of a calendar date (proleptic Gregorian). Whole days, so a daylight-saving
// change cannot make two consecutive days look 25 hours apart.
long long daysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day at the end. 1970-01-01 becomes year
    // 1969, era 4, year of era 369, day of year 306; that is 584388 + 135080 - 719468 = 0.
    long long y = year - (month <= 2 ? 1 : 0);
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yearOfEra = y - era * 400;
    long long shiftedMonth = month > 2 ? month - 3 : month + 9;
    long long dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

long long midnightSeconds(const DailyCycle::Date& date) {
    return daysFromCivil(date.year, date.month, date.day) * kSecondsPerDay;
}

}  // namespace

// Loading, saving and the daily reset all walk this table, so a counter without a row is neither
// stored nor cleared. The key strings name entries in existing saves. The flag marks what
// clearDailyCounters() sets to zero.
const DailyCycle::CounterKey DailyCycle::kCounterKeys[8] = {
    {Counter::TodayToplistScore, "statisticsTodayToplistScore", true},
    {Counter::TodayKillNum, "statisticsTodayKillNum", true},
    {Counter::TodayPlayTdModeTimes, "todayPlayTdModeTimes", true},
    {Counter::TodayPlayLuckyTimes, "todayPlayLuckyTimes", true},
    {Counter::TotalToplistScore, "statisticsTotalToplistScore", false},
    {Counter::TotalDeadTimes, "statisticsTotalDeadTimes", false},
    {Counter::TotalKillNum, "statisticsTotalKillNum", false},
    {Counter::TotalPlayLuckyTimes, "totalPlayLuckyTimes", false},
};

void DailyCycle::loadStatisticsData() {
    UserDefault* store = UserDefault::getInstance();
    for (const CounterKey& entry : kCounterKeys) counters_[entry.counter] = store->getIntegerForKey(entry.key, 0);
    // Emptied first so that claims from an earlier load don't survive when a file is missing.
    dailyMissionRewardsGot_.clear();
    achievementRewardsGot_.clear();
    PlistWriter::readStatisticsData(dailyMissionRewardsGot_, kDailyMissionRewardsFile);
    PlistWriter::readStatisticsData(achievementRewardsGot_, kAchievementRewardsFile);
}

void DailyCycle::saveStatisticsData() {
    UserDefault* store = UserDefault::getInstance();
    // The fraction of a second is cut off: 59.9 is stored as 59. The local date is left to
    // storeOnlineTime().
    store->setIntegerForKey("onlineSeconds", static_cast<int>(onlineSeconds_));
    for (const CounterKey& entry : kCounterKeys) store->setIntegerForKey(entry.key, getCounter(entry.counter));
    PlistWriter::writeStatisticsData(dailyMissionRewardsGot_, kDailyMissionRewardsFile);
    PlistWriter::writeStatisticsData(achievementRewardsGot_, kAchievementRewardsFile);
    store->flush();
}

void DailyCycle::loadOnlineTime() {
    UserDefault* store = UserDefault::getInstance();
    onlineSeconds_ = static_cast<float>(store->getIntegerForKey("onlineSeconds", 0));
    localTodayTimeStr_ = store->getStringForKey("localTodayTimeStr", kDefaultLocalToday);
}

void DailyCycle::storeOnlineTime() const {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("onlineSeconds", static_cast<int>(onlineSeconds_));
    store->setStringForKey("localTodayTimeStr", localTodayTimeStr_);
}

void DailyCycle::loadSignInDates() {
    UserDefault* store = UserDefault::getInstance();
    firstSignInDay_ = parseDate(store->getStringForKey(kFirstSignInKey, kNoDate));
    lastSignInDay_ = parseDate(store->getStringForKey(kLastSignInKey, kNoDate));
}

void DailyCycle::storeSignInDates() const {
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey(kFirstSignInKey, formatDate(firstSignInDay_));
    store->setStringForKey(kLastSignInKey, formatDate(lastSignInDay_));
}

int DailyCycle::getCounter(Counter counter) const {
    auto entry = counters_.find(counter);
    // A counter that was never set reads as 0, and looking it up doesn't create an entry.
    return entry == counters_.end() ? 0 : entry->second;
}

void DailyCycle::setCounter(Counter counter, int value) { counters_[counter] = value; }

void DailyCycle::addCounter(Counter counter, int amount) { counters_[counter] = getCounter(counter) + amount; }

void DailyCycle::raiseCounter(Counter counter, int value) {
    if (value > getCounter(counter)) counters_[counter] = value;
}

void DailyCycle::clearDailyCounters() {
    for (const CounterKey& entry : kCounterKeys)
        if (entry.daily) counters_[entry.counter] = 0;
}

bool DailyCycle::isGetTodayDailyAward() const {
    if (today_.number() == 0) return true;
    return lastSignInDay_.year != 0 && lastSignInDay_ == today_;
}

int DailyCycle::getDailyDays() const {
    // With the first claim on 1 March and the last on 3 March, 4 March is three days after the
    // first and gives day 4. On 8 March, after a claim on the 7th, seven days have passed, no day
    // in the loop fits and the count restarts at 1.
    if (firstSignInDay_.isZero() || lastSignInDay_.isZero()) return 1;
    long long today = midnightSeconds(today_);
    if (today - midnightSeconds(lastSignInDay_) > kSecondsPerDay) return 1;  // a day was missed
    long long sinceFirst = today - midnightSeconds(firstSignInDay_);
    for (int day = 1; day <= kStreakDays; ++day)
        if (sinceFirst < static_cast<long long>(day) * kSecondsPerDay) return day;
    return 1;  // the week is over: a new cycle
}

void DailyCycle::recordSignIn(int day) {
    // The first date stays put on days 2 to 7, as getDailyDays() measures the streak from it.
    lastSignInDay_ = today_;
    if (day == 1) firstSignInDay_ = today_;
}

std::map<int, int>& DailyCycle::getMissionRewardsGot(int kind) {
    // Every kind other than the achievement one falls to the daily missions.
    return kind == kAchievementKind ? achievementRewardsGot_ : dailyMissionRewardsGot_;
}

const std::map<int, int>& DailyCycle::getMissionRewardsGot(int kind) const {
    return kind == kAchievementKind ? achievementRewardsGot_ : dailyMissionRewardsGot_;
}

DailyCycle::Date DailyCycle::parseDate(const std::string& text) {
    // Text that ends early gives 0 for the parts it lacks: "201605" reads as year 2016, month 5,
    // day 0.
    auto part = [&](size_t start, size_t length) {
        return start < text.size() ? std::atoi(text.substr(start, length).c_str()) : 0;
    };
    return {part(0, 4), part(4, 2), part(6, 2)};
}

std::string DailyCycle::formatDate(const Date& date) {
    char text[32];
    // The zero padding keeps each part at the fixed position parseDate() cuts at, so 5 May 2016 is
    // written as 20160505.
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}
