/*
 * Checks an uploaded statistics text, made of name=value pairs joined by "&", against a fixed list
 * of field names. The list is put together once from the tables below, and parse() files each
 * number under its name's position in it, so the pairs may come in any order while the result
 * follows the list. The device id travels as "userid" outside the list. It is all or nothing: an
 * unknown, repeated, malformed or missing field refuses the whole text, with the reason in
 * refusal.
 */
#include "server/StatisticsText.h"

#include <unordered_map>

#include "server/ServerClock.h"
#include "wire/DeviceId.h"

namespace {

const char* const kProfileFields[] = {"level", "exp", "diamond", "gold", "progress", "signTimes",
                                      "getOnlineTimes", "unlimited", "version", "firstEnterTime", "uploadTime"};
// Per level key 1 to 24: "levelStar%d", then "level%d" followed by each of these.
const char* const kLevelFieldSuffixes[] = {"LongestTime", "ShortestTime", "PlayTimes", "Grenade", "Health", "Fullscreen"};
constexpr int kLevelKeys = 24;
const char* const kTotalFields[] = {"totalBuyGrenades", "totalBuyHealths", "totalBuyFullscreens", "MP5", "M4A1",
                                    "AK47", "M16A3", "Gating", "GatingRock", "M37", "RMT870", "M1216", "XM1014",
                                    "RPG", "RPG4", "GreenLine", "FireGun", "IceGun", "AK47Piece", "M16A3Piece",
                                    "PlayToplistTimes", "PlayGoldModeTimes", "MaxGoldInGoldMode"};
constexpr int kStarRewardSeasons = 3;
const int kStarRewardCounts[] = {8, 16, 24};
const char* const kDateFields[] = {"firstEnterTime", "uploadTime"};

// The order here is the order of the parsed fields. Each level key adds seven names, for key 1
// "levelStar1", then "level1LongestTime" to "level1Fullscreen". With 11 profile fields, 24 times 7
// level fields, 23 totals and 3 times 3 rewards the list has 211 names, and parse() demands them
// all, so a name added to a table becomes required at once.
std::vector<std::string> makeFieldNames() {
    std::vector<std::string> names(std::begin(kProfileFields), std::end(kProfileFields));
    for (int key = 1; key <= kLevelKeys; ++key) {
        std::string number = std::to_string(key);
        names.push_back(std::string("levelStar").append(number));
        for (const char* suffix : kLevelFieldSuffixes) names.push_back(std::string("level").append(number).append(suffix));
    }
    names.insert(names.end(), std::begin(kTotalFields), std::end(kTotalFields));
    for (int season = 1; season <= kStarRewardSeasons; ++season)
        for (int count : kStarRewardCounts)
            names.push_back(std::string("Season").append(std::to_string(season)).append("Star").append(std::to_string(count)).append("Reward"));
    return names;
}

bool isDateField(const std::string& name) {
    for (const char* field : kDateFields)
        if (name == field) return true;
    return false;
}

// A decimal int32, optionally negative, nothing else.
std::optional<int64_t> wholeNumber(const std::string& text) {
    size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    // start is 1 after a minus sign, so a lone "-" is refused for having no digits. Ten digits are
    // enough for 2147483647 and cannot overflow the int64_t; larger ones such as 9999999999 fall
    // to the range check at the end.
    if (text.size() == start || text.size() - start > 10) return std::nullopt;
    int64_t value = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (start) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return value;
}

// The game percent-encodes the device id; a malformed escape leaves the text undecodable.
std::optional<std::string> percentDecoded(const std::string& text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded.push_back(text[i]);
            continue;
        }
        // Both hex digits must lie inside the text, so one ending in "%4" is refused. "%2D" gives
        // 2 * 16 + 13 = 45, the character "-".
        if (i + 2 >= text.size() || hex(text[i + 1]) < 0 || hex(text[i + 2]) < 0) return std::nullopt;
        decoded.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
        i += 2;
    }
    return decoded;
}

// The game writes "00000000" while it does not know today.
bool isUploadDate(const std::string& text) { return text == "00000000" || ServerClock::isDay(text); }

}  // namespace

const std::vector<std::string>& StatisticsText::fieldNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; C++ makes this initialisation happen once even with several threads calling.
    static const std::vector<std::string> names = makeFieldNames();
    return names;
}

std::optional<StatisticsText::Parsed> StatisticsText::parse(const std::string& body, std::string& refusal) {
    // Comes first, so that an oversized text is turned away before it is cut into pairs.
    if (body.size() > kMaxBodyBytes) {
        refusal = "the statistics text is too long";
        return std::nullopt;
    }
    static const std::unordered_map<std::string, size_t> indexOf = [] {
        std::unordered_map<std::string, size_t> index;
        for (size_t i = 0; i < fieldNames().size(); ++i) index.emplace(fieldNames()[i], i);
        return index;
    }();

    Parsed parsed;
    // An empty slot means the field has not been seen, which keeps a missing field apart from one
    // sent as 0.
    std::vector<std::optional<int64_t>> values(fieldNames().size());
    bool sawDevice = false;
    size_t start = 0;
    // The "<=" also takes in the piece after a trailing "&". That piece is empty, as is an empty
    // body, and is refused below for having no "=". After the last pair, start is one past the
    // size and the loop ends.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        start = end + 1;
        size_t equals = pair.find('=');
        if (equals == std::string::npos) {
            refusal = "a statistics field has no value";
            return std::nullopt;
        }
        std::string name = pair.substr(0, equals);
        std::string value = pair.substr(equals + 1);
        if (name == "userid") {
            std::optional<std::string> device = percentDecoded(value);
            // The id is checked in its decoded form, which is also the form handed on.
            if (sawDevice || !device || !DeviceId::isValid(*device)) {
                refusal = "the device id is missing, repeated or malformed";
                return std::nullopt;
            }
            sawDevice = true;
            parsed.deviceId = *device;
            continue;
        }
        auto field = indexOf.find(name);
        if (field == indexOf.end()) {
            refusal = "unknown statistics field";
            return std::nullopt;
        }
        std::optional<int64_t> number = wholeNumber(value);
        // The date check needs the text, because the number has lost its leading zeros: "00000000"
        // is 0 by now. The last test asks whether the slot is filled, so a repeat is caught even
        // when the first value was 0.
        if (!number || (isDateField(name) && !isUploadDate(value)) || values[field->second]) {
            refusal = "a statistics field is malformed or repeated: " + name;
            return std::nullopt;
        }
        values[field->second] = number;
    }
    if (!sawDevice) {
        refusal = "the device id is missing";
        return std::nullopt;
    }
    // Walks the list rather than the text, so the result comes out in list order and the first
    // missing name is the one reported.
    for (size_t i = 0; i < values.size(); ++i) {
        if (!values[i]) {
            refusal = "a statistics field is missing: " + fieldNames()[i];
            return std::nullopt;
        }
        parsed.fields.emplace_back(fieldNames()[i], *values[i]);
    }
    return parsed;
}
