#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The server's local date and time. The ranking day is the local date; a fixed day can stand in
// for it (rehearsing a day change, tests) while the time of day stays real.
class ServerClock {
public:
    // fixedDay: "YYYYMMDD", or empty for the real date.
    explicit ServerClock(std::optional<std::string> fixedDay = std::nullopt) : fixedDay_(std::move(fixedDay)) {}

    std::string today() const;
    std::string yesterday() const;
    // "YYYYMMDDhhmmss".
    std::string dateTime() const;
    int64_t nowMilliseconds() const;

    // True for an existing calendar date written "YYYYMMDD".
    static bool isDay(const std::string& text);

private:
    std::optional<std::string> fixedDay_;
};
