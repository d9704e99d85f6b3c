/*
 * Serves time from either the system clocks or a pair of stored counters, chosen by one flag.
 * Every reader goes through monotonicSeconds or wallMilliseconds, so local dates follow the
 * simulated time too.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t systemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Clock* Clock::getInstance() {
    static Clock clock;
    return &clock;
}

Clock::Clock() : realStartSeconds_(steadySeconds()) {}

void Clock::useSimulatedTime(bool simulated) {
    if (simulated && !simulated_) {
        // Both readings are taken while the flag is still off, so simulated time carries on from
        // real time. Turning it on again keeps the counters as they are.
        simulatedSeconds_ = monotonicSeconds();
        simulatedWallMilliseconds_ = systemMilliseconds();
    }
    simulated_ = simulated;
}

double Clock::monotonicSeconds() const {
    return simulated_ ? simulatedSeconds_ : steadySeconds() - realStartSeconds_;
}

void Clock::advance(double seconds) {
    if (!simulated_ || seconds <= 0) return;
    simulatedSeconds_ += seconds;
    // Rounds to the nearest millisecond: a step of 1/60 s adds 17.
    simulatedWallMilliseconds_ += static_cast<int64_t>(seconds * 1000.0 + 0.5);
}

int64_t Clock::wallMilliseconds() const {
    return simulated_ ? simulatedWallMilliseconds_ : systemMilliseconds();
}

void Clock::setWallMilliseconds(int64_t epochMilliseconds) {
    if (simulated_) simulatedWallMilliseconds_ = epochMilliseconds;
}

void Clock::setLocalDate(const LocalDate& date) {
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2. The
    // weekday of the given date is not used.
    fields.tm_year = date.year - 1900;
    fields.tm_mon = date.month - 1;
    fields.tm_mday = date.day;
    fields.tm_hour = date.hour;
    fields.tm_min = date.minute;
    fields.tm_sec = date.second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    fields.tm_isdst = -1;
    setWallMilliseconds(static_cast<int64_t>(std::mktime(&fields)) * 1000);
}

LocalDate Clock::localDate() const {
    std::time_t seconds = static_cast<std::time_t>(wallMilliseconds() / 1000);
    std::tm fields{};
    localtime_r(&seconds, &fields);
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
            fields.tm_hour, fields.tm_min, fields.tm_sec, fields.tm_wday};
}

std::string Clock::localDateText() const {
    LocalDate date = localDate();
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}
