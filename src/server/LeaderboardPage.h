#pragma once

#include <string>

#include "server/GameStore.h"
#include "server/ServerClock.h"
#include "server/ServiceAnswer.h"

// The public leaderboard at "/": today's, yesterday's and the all-time top ten as plain HTML and
// CSS, no script, narrow enough for a phone.
class LeaderboardPage {
public:
    static constexpr int kRows = 10;

    LeaderboardPage(GameStore& store, const ServerClock& clock) : store_(store), clock_(clock) {}

    ServiceAnswer render();

    static std::string escapeHtml(const std::string& text);

private:
    std::string table(const std::string& title, const std::string& period);

    GameStore& store_;
    const ServerClock& clock_;
};
