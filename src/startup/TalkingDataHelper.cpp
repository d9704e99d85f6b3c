/*
 * Turns account and battle events into AnalyticsSink reports. The registered state source is asked
 * anew for each report, so a mission's name follows the play state at that moment. Start and end
 * of a battle therefore carry the same name only while the source still describes that battle.
 */
#include "startup/TalkingDataHelper.h"

#include <cstdio>

#include "startup/AnalyticsSink.h"
#include "startup/AndroidInterface.h"

TalkingDataHelper* TalkingDataHelper::getInstance() {
    static TalkingDataHelper instance;
    return &instance;
}

void TalkingDataHelper::updateAccount() {
    // The id is fetched once and then kept; an empty one is asked for again on the next call.
    if (account_.empty()) account_ = AndroidInterface::getInstance()->getDeviceID();
    AnalyticsSink::report("updateAccount", {{"account", account_},
                                            {"type", 0LL},
                                            {"level", static_cast<long long>(state().rank)}});
}

// Season 3, level 8 gives "Level_3_8" in mode 1 and "Expert_Level_3_8" in mode 2. The returned
// reference is to a member that a later call may rewrite. With no source the mode is 0, so the
// stored name comes back, empty at first.
const std::string& TalkingDataHelper::getLevelString() {
    PlayState now = state();
    char name[48] = {};
    switch (now.mode) {
        case 1: std::snprintf(name, sizeof name, "Level_%d_%d", now.season, now.level); break;
        case 2: std::snprintf(name, sizeof name, "Expert_Level_%d_%d", now.season, now.level); break;
        case 3: std::snprintf(name, sizeof name, "Mode_%s", "Survive"); break;
        case 5: std::snprintf(name, sizeof name, "Mode_%s", "TD"); break;
        default: return levelString_;
    }
    levelString_ = name;
    return levelString_;
}

void TalkingDataHelper::onLevelStart() { AnalyticsSink::report("onLevelStart", {{"mission", getLevelString()}}); }

void TalkingDataHelper::onLevelCompleted() {
    AnalyticsSink::report("onLevelCompleted", {{"mission", getLevelString()}});
}

void TalkingDataHelper::onLevelFailed(const std::string& cause) {
    AnalyticsSink::report("onLevelFailed", {{"mission", getLevelString()}, {"cause", cause}});
}
