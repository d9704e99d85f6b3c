#pragma once

#include <map>
#include <optional>
#include <string>

#include <json/value.h>

#include "server/GameStore.h"
#include "server/NameRules.h"
#include "server/ServerClock.h"
#include "server/ServiceAnswer.h"
#include "wire/ServiceWire.h"

// The endpoints the game calls: the date, the statistics upload and the leaderboard. Every answer
// the game reads as JSON carries "result" as text, "0" for success; a refusal the player should
// see comes with status 200 and a "msg", a request no game sends is answered with a 4xx.
class GameService {
public:
    using Query = std::multimap<std::string, std::string>;

    static constexpr int kGameId = ServiceWire::kGameId;
    static constexpr const char* kTopId = ServiceWire::kSurviveTopId;
    static constexpr int kListLength = 50;
    static constexpr int64_t kLastShownRank = 1000;  // further down a player counts as unranked
    static_assert(kLastShownRank <= GameStore::kCountedPlaces, "the store counts every place that is shown");
    static constexpr int64_t kRewardedPlaces = 10;
    static constexpr int64_t kMaxScore = 100'000'000;
    static constexpr int64_t kMaxExp = 2'000'000'000;

    GameService(GameStore& store, const NameRules& nameRules, const ServerClock& clock)
        : store_(store), nameRules_(nameRules), clock_(clock) {}

    ServiceAnswer getDate() const;
    ServiceAnswer statData(const std::string& body);
    ServiceAnswer uploadScore(const Query& query);
    ServiceAnswer topList(const Query& query);
    ServiceAnswer getTopListReward(const Query& query);

    // The value of a key given once, or nothing (missing or given twice).
    static std::optional<std::string> single(const Query& query, const std::string& key);
    // "result": "0" plus the fields of `answer`.
    static ServiceAnswer success(Json::Value answer);
    static ServiceAnswer refusal(int status, const std::string& message);

private:
    // Checks deviceId, gameId and topId; fills the device id or the refusal.
    std::optional<ServiceAnswer> checkCaller(const Query& query, std::string& deviceId) const;

    GameStore& store_;
    const NameRules& nameRules_;
    const ServerClock& clock_;
};
