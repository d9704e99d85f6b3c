/*
 * Maps each call to one named AnalyticsSink report and keeps no state of its own, so the calls
 * depend on no order here. The three level events share levelName, so one level carries the same
 * text whether it is started, failed or finished.
 */
#include "startup/UmengHelper.h"

#include <cstdio>

#include "startup/AnalyticsSink.h"

void UmengHelper::mobclickStart(const std::string& appKey, const std::string& channel) {
    // Only whether a key was given is reported, as 1 or 0, so the key itself stays out of the
    // sink.
    AnalyticsSink::report("mobclickStart",
                          {{"channel", channel}, {"keyGiven", static_cast<long long>(!appKey.empty())}});
}

void UmengHelper::mobclickEnterBg() { AnalyticsSink::report("mobclickEnterBg"); }
void UmengHelper::mobclickEnterFg() { AnalyticsSink::report("mobclickEnterFg"); }
void UmengHelper::eventRecord(const std::string& eventId) { AnalyticsSink::report("eventRecord", {{"id", eventId}}); }

// Season 3, level 8 gives "Level3-8". The buffer holds 19 characters and the closing zero;
// snprintf cuts off what goes beyond that.
std::string UmengHelper::levelName(int season, int level) {
    char name[20] = {};
    std::snprintf(name, sizeof name, "Level%d-%d", season, level);
    return name;
}

void UmengHelper::startLevel(int season, int level) {
    AnalyticsSink::report("startLevel", {{"level", levelName(season, level)}});
}
void UmengHelper::failLevel(int season, int level) {
    AnalyticsSink::report("failLevel", {{"level", levelName(season, level)}});
}
void UmengHelper::finishLevel(int season, int level) {
    AnalyticsSink::report("finishLevel", {{"level", levelName(season, level)}});
}

void UmengHelper::profileSignIn(const std::string& userId) {
    AnalyticsSink::report("profileSignIn", {{"user", userId}});
}

void UmengHelper::setUserLevel(int level) {
    AnalyticsSink::report("setUserLevel", {{"level", static_cast<long long>(level)}});
}

// Has the same fields as use, so only the event name tells a purchase from a use.
void UmengHelper::buy(const std::string& item, int amount, double price) {
    AnalyticsSink::report("buy", {{"item", item}, {"amount", static_cast<long long>(amount)}, {"price", price}});
}

void UmengHelper::use(const std::string& item, int amount, double price) {
    AnalyticsSink::report("use", {{"item", item}, {"amount", static_cast<long long>(amount)}, {"price", price}});
}
