/*
 * Divides time into numbered minutes and counts a request under its address and its device.
 */
#include "server/RateLimiter.h"

bool RateLimiter::allow(const std::string& address, const std::string& deviceId, int64_t nowMilliseconds) {
    int64_t window = nowMilliseconds / kWindowMilliseconds;
    // Both checks run before the verdict, so a request over the address limit still counts for its
    // device.
    bool addressWithin = within("address:" + address, limits_.perAddress, window);
    bool deviceWithin = deviceId.empty() || within("device:" + deviceId, limits_.perDevice, window);
    return addressWithin && deviceWithin;
}

bool RateLimiter::within(const std::string& key, int64_t limit, int64_t window) {
    return limit <= 0 || counter_.add(key, window) <= limit;
}
