/*
 * Turns request parameters into store calls and the results into answers. The leaderboard handlers
 * begin with checkCaller(), which gives either the device id or a finished refusal to return at
 * once; they then check their own parameters, and the store is reached last. success() and
 * refusal() both serialise through write(). The day strings from the clock serve as board periods,
 * so a score uploaded today is found tomorrow under yesterday's date.
 */
#include "server/GameService.h"

#include <json/writer.h>

#include <memory>
#include <sstream>

#include "server/StatisticsText.h"
#include "wire/DeviceId.h"

namespace {

std::string write(const Json::Value& value) {
    // One writer per thread: setting up a writer cost about as much as writing a short answer.
    thread_local const std::unique_ptr<Json::StreamWriter> writer = [] {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        builder["emitUTF8"] = true;
        return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
    }();
    std::ostringstream text;
    writer->write(value, &text);
    return text.str();
}

// A decimal number within [low, high], nothing else.
std::optional<int64_t> boundedNumber(const std::optional<std::string>& text, int64_t low, int64_t high) {
    // Twelve characters at most keep the sum below far inside int64_t, so it can't overflow. For
    // "-42" start is 1, value grows 4, 42 and is then negated; a lone "-" is refused, while "007"
    // passes as 7.
    if (!text || text->empty() || text->size() > 12) return std::nullopt;
    size_t start = (*text)[0] == '-' ? 1 : 0;
    if (start == text->size()) return std::nullopt;
    int64_t value = 0;
    for (size_t i = start; i < text->size(); ++i) {
        char c = (*text)[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (start) value = -value;
    if (value < low || value > high) return std::nullopt;
    return value;
}

Json::Value rankOrNull(const std::optional<GameStore::Standing>& standing) {
    // Place 1000 is still shown, 1001 gives null, just like a device without a score.
    if (!standing || standing->rank > GameService::kLastShownRank) return Json::Value(Json::nullValue);
    return Json::Value(Json::Int64(standing->rank));
}

}  // namespace

std::optional<std::string> GameService::single(const Query& query, const std::string& key) {
    // A repeated key counts as missing, so score=1&score=2 is refused rather than one of the two
    // being picked.
    if (query.count(key) != 1) return std::nullopt;
    return query.find(key)->second;
}

ServiceAnswer GameService::success(Json::Value answer) {
    answer["result"] = "0";
    return {200, write(answer)};
}

ServiceAnswer GameService::refusal(int status, const std::string& message) {
    Json::Value answer;
    answer["result"] = "1";
    answer["msg"] = message;
    return {status, write(answer)};
}

std::optional<ServiceAnswer> GameService::checkCaller(const Query& query, std::string& deviceId) const {
    std::optional<std::string> device = single(query, "deviceId");
    if (!device || !DeviceId::isValid(*device)) return refusal(400, "deviceId is missing or malformed");
    // With both bounds equal, just this one number passes. A missing or malformed value is an
    // empty optional, which also compares unequal; the same holds for topId below.
    if (boundedNumber(single(query, "gameId"), kGameId, kGameId) != kGameId) return refusal(400, "unknown gameId");
    if (single(query, "topId") != std::string(kTopId)) return refusal(400, "unknown topId");
    // Set once all checks have passed; on a refusal the caller's string is left untouched.
    deviceId = *device;
    return std::nullopt;
}

ServiceAnswer GameService::getDate() const { return {200, clock_.dateTime(), "text/plain"}; }

ServiceAnswer GameService::statData(const std::string& body) {
    std::string why;
    std::optional<StatisticsText::Parsed> parsed = StatisticsText::parse(body, why);
    if (!parsed) return refusal(400, why);
    // The device id comes from the parsed body, not from a query, which is why checkCaller() plays
    // no part here.
    store_.storeStatistics(parsed->deviceId, parsed->fields, clock_.nowMilliseconds());
    return success(Json::Value(Json::objectValue));
}

ServiceAnswer GameService::uploadScore(const Query& query) {
    std::string deviceId;
    if (auto refused = checkCaller(query, deviceId)) return *refused;
    std::optional<int64_t> score = boundedNumber(single(query, "score"), 0, kMaxScore);
    std::optional<int64_t> exp = boundedNumber(single(query, "exp"), 0, kMaxExp);
    std::optional<std::string> name = single(query, "name");
    if (!score || !exp || !name) return refusal(400, "score, exp or name is missing or out of bounds");
    if (std::optional<std::string> why = nameRules_.refusal(*name)) return refusal(200, "Name refused: " + *why);

    // The store raises both today's and the total board but returns the total standing. The value
    // answered can therefore exceed the score just sent: uploading 300 with a best of 500 answers
    // 500.
    GameStore::Standing total =
        store_.recordScore({kTopId, deviceId, clock_.today(), *name, *score, *exp, clock_.nowMilliseconds()});
    Json::Value answer;
    answer["msg"] = "";
    answer["myRank"]["rank"] = rankOrNull(total);
    answer["myRank"]["value"] = Json::Int64(total.value);
    return success(answer);
}

ServiceAnswer GameService::topList(const Query& query) {
    std::string deviceId;
    if (auto refused = checkCaller(query, deviceId)) return *refused;
    std::optional<int64_t> flag = boundedNumber(single(query, "flag"), 0, 2);
    if (!flag) return refusal(400, "flag must be 0, 1 or 2");

    std::string today = clock_.today();
    std::string yesterday = clock_.yesterday();
    // Indexed by flag: 0 is the total board, 1 today's, 2 yesterday's. The bounds check on flag
    // above keeps the index within the array.
    const std::string periods[] = {GameStore::kTotalPeriod, today, yesterday};
    // Yesterday is passed whatever the flag, since the answer also carries the device's rank of
    // yesterday.
    GameStore::BoardView view = store_.board(kTopId, periods[*flag], yesterday, deviceId, kListLength);

    Json::Value answer;
    // Set to an array up front so that an empty board is written as [] and not as null.
    Json::Value& list = answer["toplist"] = Json::Value(Json::arrayValue);
    for (const GameStore::RankedScore& entry : view.top) {
        Json::Value row;
        row["rank"] = Json::Int64(entry.rank);
        row["name"] = entry.name;
        row["value"] = Json::Int64(entry.value);
        row["exp"] = Json::Int64(entry.exp);
        list.append(std::move(row));
    }
    Json::Value& mine = answer["myRank"];
    mine["rank"] = rankOrNull(view.mine);
    // A device past the last shown place keeps its value beside a null rank; one without a score
    // in the period gets 0.
    mine["value"] = Json::Int64(view.mine ? view.mine->value : 0);
    mine["yesterdayRank"] = rankOrNull(view.mineYesterday);
    mine["todayStr"] = today;
    return success(answer);
}

ServiceAnswer GameService::getTopListReward(const Query& query) {
    std::string deviceId;
    if (auto refused = checkCaller(query, deviceId)) return *refused;
    if (boundedNumber(single(query, "flag"), 1, 1) != 1) return refusal(400, "flag must be 1");

    std::optional<GameStore::Standing> yesterday = store_.standing(kTopId, clock_.yesterday(), deviceId);
    // Checked before claiming, so a device without a score yesterday, or in place 11 or lower,
    // leaves no claim behind.
    if (!yesterday || yesterday->rank > kRewardedPlaces)
        return refusal(200, "Only yesterday's places 1 to 10 have a reward.");
    std::string today = clock_.today();
    // The claim is filed under today although it rewards yesterday's place. The insert itself
    // decides: of two simultaneous requests one adds the row and the other gets false.
    if (!store_.claimReward(kTopId, deviceId, today, yesterday->rank, clock_.nowMilliseconds()))
        return refusal(200, "Yesterday's reward has been claimed already.");
    Json::Value answer;
    answer["msg"] = "";
    // The code is the place itself, 1 to 10.
    answer["code"] = Json::Int64(yesterday->rank);
    answer["date"] = today;
    return success(answer);
}
