#pragma once

#include <cstdint>
#include <string>

// Local calendar time, as the player's device shows it.
struct LocalDate {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
    int weekday = 4;                      // 0 = Sunday
};

// The one clock of the game. In a window it is real time; headless (and in tests) it is simulated:
// it only moves when the frame loop or a test advances it, so runs are repeatable.
class Clock {
public:
    static Clock* getInstance();

    void useSimulatedTime(bool simulated);
    bool isSimulated() const { return simulated_; }

    // Seconds since the clock started; never goes backwards.
    double monotonicSeconds() const;
    // Moves simulated time forward (monotonic and wall clock alike); ignored in real-time mode.
    void advance(double seconds);

    // Milliseconds since the Unix epoch.
    int64_t wallMilliseconds() const;
    // Simulated mode: sets the wall clock (the monotonic clock is not affected).
    void setWallMilliseconds(int64_t epochMilliseconds);
    // Simulated mode: sets the wall clock to a local date and time.
    void setLocalDate(const LocalDate& date);

    LocalDate localDate() const;
    // "%04d%02d%02d" of the local date.
    std::string localDateText() const;

private:
    Clock();
    bool simulated_ = false;
    double simulatedSeconds_ = 0;
    int64_t simulatedWallMilliseconds_ = 0;
    double realStartSeconds_ = 0;
};
