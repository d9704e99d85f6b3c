/*
 * Turns the system time and eight-digit day texts into each other through the C library's std::tm.
 * A day text goes through noonOf, mktime settles the date, and dayOf writes it back; yesterday()
 * and dateTime() start from today(), so a fixed day carries into both.
 */
#include "server/ServerClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string dayOf(const std::tm& date) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
    return text;
}

// Noon keeps a day change of the clocks from moving the date.
std::tm noonOf(const std::string& day) {
    std::tm date{};
    date.tm_year = std::stoi(day.substr(0, 4)) - 1900;
    date.tm_mon = std::stoi(day.substr(4, 2)) - 1;
    date.tm_mday = std::stoi(day.substr(6, 2));
    date.tm_hour = 12;
    // Minus one lets mktime work out for itself whether summer time applies on that day.
    date.tm_isdst = -1;
    return date;
}

}  // namespace

bool ServerClock::isDay(const std::string& text) {
    if (text.size() != 8) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    std::tm date = noonOf(text);
    std::tm normalised = date;
    if (std::mktime(&normalised) == -1) return false;
    // mktime rolls an impossible date over: 20230230 comes back as 20230302 and no longer matches.
    return dayOf(normalised) == text;
}

std::string ServerClock::today() const { return fixedDay_ ? *fixedDay_ : dayOf(localNow()); }

std::string ServerClock::yesterday() const {
    std::tm date = noonOf(today());
    // On the first of a month this gives day 0, which mktime turns into the last day of the month
    // before.
    date.tm_mday -= 1;
    std::mktime(&date);
    return dayOf(date);
}

std::string ServerClock::dateTime() const {
    std::tm now = localNow();
    char time[40];
    std::snprintf(time, sizeof time, "%02d%02d%02d", now.tm_hour, now.tm_min, now.tm_sec);
    return today() + time;
}

int64_t ServerClock::nowMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
