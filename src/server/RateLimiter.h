#pragma once

#include <cstdint>
#include <string>

#include "server/RequestCounter.h"

// At most so many requests per minute from one address and from one device; 0 turns a limit off.
class RateLimiter {
public:
    struct Limits {
        int64_t perDevice = 120;
        int64_t perAddress = 1200;
    };
    static constexpr int64_t kWindowMilliseconds = 60'000;

    RateLimiter(RequestCounter& counter, Limits limits) : counter_(counter), limits_(limits) {}

    // Counts the request; false when it goes over a limit. An empty device id counts the address only.
    bool allow(const std::string& address, const std::string& deviceId, int64_t nowMilliseconds);

private:
    bool within(const std::string& key, int64_t limit, int64_t window);

    RequestCounter& counter_;
    Limits limits_;
};
