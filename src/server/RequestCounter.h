#pragma once

#include <cstdint>
#include <string>

// Counts requests per key within fixed time windows, for the rate limit.
class RequestCounter {
public:
    virtual ~RequestCounter() = default;
    // Adds one request for the key in the window and returns the window's count so far.
    virtual int64_t add(const std::string& key, int64_t window) = 0;
};
