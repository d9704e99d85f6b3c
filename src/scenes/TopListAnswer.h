#pragma once

#include <optional>
#include <string>
#include <vector>

// The leaderboard service's answers, read defensively: malformed JSON, a "result" other than "0",
// a missing field or one of the wrong type make the whole answer unusable (nothing), never a crash.
// Texts and lists are held within bounds whatever the service sends.
struct TopListAnswer {
    static constexpr size_t kMaxRows = 50;
    static constexpr size_t kMaxNameBytes = 64;

    struct Row {
        int rank = 0;
        std::string name;
        int value = 0;
        int exp = 0;
    };
    std::vector<Row> rows;
    std::optional<int> myRank;  // nothing: not ranked
    int myValue = 0;
    std::optional<int> yesterdayRank;
    std::string todayStr;

    // The "TopList" answer.
    static std::optional<TopListAnswer> parse(const std::string& body);
};

struct TopListRewardAnswer {
    bool granted = false;
    std::string message;  // shown when not granted
    int code = 0;
    std::string date;

    // The "GetTopListReward" answer; nothing when it cannot be read.
    static std::optional<TopListRewardAnswer> parse(const std::string& body);
};
