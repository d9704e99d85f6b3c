#pragma once

#include <array>
#include <cstdint>
#include <string>

// RFC 1321 message digest of a byte string; the save files use it to name their keys.
class MD5 {
public:
    explicit MD5(const std::string& bytes);

    // The 16 digest bytes as 32 lower-case hex digits, first byte first.
    std::string toString() const;
    const std::array<uint8_t, 16>& digest() const { return digest_; }

private:
    std::array<uint8_t, 16> digest_{};
};
