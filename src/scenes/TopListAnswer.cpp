/*
 * Turns the leaderboard service's JSON bodies into plain structs, or into nothing when a needed
 * field is missing or of the wrong type. Both parsers begin with the same check of the root
 * object, then read numbers through wholeNumber and cut texts through boundedText. They differ on
 * a result other than "0": the list parser gives nothing, while the reward parser still returns an
 * answer, not granted, with the service's message.
 */
#include "scenes/TopListAnswer.h"

#include <json/json.h>

#include "startup/ServiceJson.h"

namespace {

constexpr size_t kMaxTextBytes = 256;

std::optional<Json::Value> parseObject(const std::string& body) {
    std::optional<Json::Value> root = ServiceJson::parseObject(body);
    // "result" is text; a number 0 is read the same, anything else is not an answer.
    if (!root) return std::nullopt;
    // A missing "result" reads as null here and fails the type test below.
    const Json::Value& result = (*root)["result"];
    if (!result.isString() && !result.isIntegral()) return std::nullopt;
    return root;
}

bool isSuccess(const Json::Value& root) { return root["result"].asString() == "0"; }

// A whole number within int, also when sent as a text of digits.
std::optional<int> wholeNumber(const Json::Value& value) {
    if (value.isInt()) return value.asInt();
    if (value.isString()) {
        const std::string& text = value.asString();
        // Nine digits at most keep stoi within int (999999999 fits); a sign, a space or a decimal
        // point is refused too.
        if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoi(text);
    }
    return std::nullopt;
}

// A text cut at `limit` bytes without splitting a UTF-8 character.
std::string boundedText(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    // Steps back over continuation bytes: with a limit of 64 and a three-byte character at bytes
    // 62 to 64, end moves from 64 to 62 and the character is dropped whole.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// A rank that may be null; false when it is neither null nor a number.
bool readRank(const Json::Value& object, const char* key, std::optional<int>& rank) {
    // The object is const, so an absent key reads as null and counts as no rank.
    const Json::Value& value = object[key];
    if (value.isNull()) {
        rank.reset();
        return true;
    }
    rank = wholeNumber(value);
    return rank.has_value();
}

}  // namespace

std::optional<TopListAnswer> TopListAnswer::parse(const std::string& body) {
    std::optional<Json::Value> root = parseObject(body);
    if (!root || !isSuccess(*root)) return std::nullopt;
    const Json::Value& list = (*root)["toplist"];
    const Json::Value& mine = (*root)["myRank"];
    if (!list.isArray() || !mine.isObject()) return std::nullopt;

    TopListAnswer answer;
    // Stops at kMaxRows, so entries past that are not looked at; a bad entry before it rejects the
    // whole answer.
    for (Json::ArrayIndex i = 0; i < list.size() && answer.rows.size() < kMaxRows; ++i) {
        const Json::Value& entry = list[i];
        if (!entry.isObject() || !entry["name"].isString()) return std::nullopt;
        std::optional<int> rank = wholeNumber(entry["rank"]);
        std::optional<int> value = wholeNumber(entry["value"]);
        std::optional<int> exp = wholeNumber(entry["exp"]);
        if (!rank || !value || !exp) return std::nullopt;
        answer.rows.push_back({*rank, boundedText(entry["name"].asString(), kMaxNameBytes), *value, *exp});
    }
    if (!readRank(mine, "rank", answer.myRank) || !readRank(mine, "yesterdayRank", answer.yesterdayRank))
        return std::nullopt;
    // A value is required only along with a rank; otherwise myValue stays 0.
    if (answer.myRank) {
        std::optional<int> value = wholeNumber(mine["value"]);
        if (!value) return std::nullopt;
        answer.myValue = *value;
    }
    const Json::Value& today = mine["todayStr"];
    if (!today.isNull() && !today.isString()) return std::nullopt;
    answer.todayStr = boundedText(today.isString() ? today.asString() : "", kMaxTextBytes);
    return answer;
}

std::optional<TopListRewardAnswer> TopListRewardAnswer::parse(const std::string& body) {
    std::optional<Json::Value> root = parseObject(body);
    if (!root) return std::nullopt;
    TopListRewardAnswer answer;
    // A refusal is a readable answer: granted stays false and a missing message becomes an empty
    // text.
    if (!isSuccess(*root)) {
        const Json::Value& message = (*root)["msg"];
        answer.message = boundedText(message.isString() ? message.asString() : "", kMaxTextBytes);
        return answer;
    }
    std::optional<int> code = wholeNumber((*root)["code"]);
    const Json::Value& date = (*root)["date"];
    if (!code || !date.isString()) return std::nullopt;
    answer.granted = true;
    answer.code = *code;
    answer.date = boundedText(date.asString(), kMaxTextBytes);
    return answer;
}
