#pragma once

#include <optional>
#include <string>

// XXTEA (corrected block TEA) over byte strings, in the layout our encrypted resources use
// (docs/resource-encryption.md): little-endian 32-bit words, the plain length kept in a final word,
// a key of the first 16 bytes of the given key, zero-padded.
class Xxtea {
public:
    static std::string encrypt(const std::string& plain, const std::string& key);
    // Nothing when the bytes are not a whole number of words or their length word does not fit.
    static std::optional<std::string> decrypt(const std::string& cipher, const std::string& key);
};
