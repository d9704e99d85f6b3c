#pragma once

#include <string>

// The device id a game sends with its requests: 1 to 64 letters, digits, '-', '_', '.' or ':'.
// Anything else is refused by the server before it reaches storage or a log.
namespace DeviceId {

inline constexpr size_t kMaxLength = 64;

inline bool isValid(const std::string& id) {
    if (id.empty() || id.size() > kMaxLength) return false;
    for (char c : id) {
        bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '-' && c != '_' && c != '.' && c != ':') return false;
    }
    return true;
}

}  // namespace DeviceId
