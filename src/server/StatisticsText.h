#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The statistics text a game uploads ("userid=...&level=...&..."), read field by field. Every
// field the game sends must be there exactly once with a whole number (the two dates as eight
// digits), and nothing else may be: a text that is not exactly that is refused whole.
class StatisticsText {
public:
    static constexpr size_t kMaxBodyBytes = 16 * 1024;

    struct Parsed {
        std::string deviceId;
        std::vector<std::pair<std::string, int64_t>> fields;  // in the order of fieldNames()
    };

    // The parsed upload, or the reason it is refused.
    static std::optional<Parsed> parse(const std::string& body, std::string& refusal);

    // The numeric fields, in the order the game writes them.
    static const std::vector<std::string>& fieldNames();
};
