/*
 * Hides an int by moving the bits within each of its bytes, using two 256-entry lookup tables that
 * are inverses of each other. The arithmetic operators decode, compute and encode again, so the
 * member itself holds just the shuffled form.
 */
#include "profile/EncodeBase.h"

#include <array>
#include <cstring>

namespace {

// Bit i of a stored byte is bit kPermutation[i] of the plain byte.
constexpr int kPermutation[8] = {5, 2, 7, 0, 3, 6, 1, 4};

struct ByteTables {
    std::array<uint8_t, 256> scramble{};
    std::array<uint8_t, 256> unscramble{};
};

ByteTables makeTables() {
    ByteTables tables;
    for (int plain = 0; plain < 256; ++plain) {
        int stored = 0;
        // Plain 1 has only bit 0 set, and kPermutation holds 0 at index 3, so 1 is stored as 8.
        for (int bit = 0; bit < 8; ++bit) stored |= ((plain >> kPermutation[bit]) & 1) << bit;
        tables.scramble[plain] = static_cast<uint8_t>(stored);
        tables.unscramble[stored] = static_cast<uint8_t>(plain);
    }
    return tables;
}

const ByteTables& tables() {
    static const ByteTables kTables = makeTables();
    return kTables;
}

uint32_t mapBytes(uint32_t word, const std::array<uint8_t, 256>& table) {
    uint8_t bytes[4];
    std::memcpy(bytes, &word, 4);
    for (uint8_t& byte : bytes) byte = table[byte];
    std::memcpy(&word, bytes, 4);
    return word;
}

}  // namespace

void EncodeBase::encode(int value) {
    uint32_t plain;
    std::memcpy(&plain, &value, 4);
    word_ = mapBytes(plain, tables().scramble);
}

void EncodeBase::decode(int& out) const {
    uint32_t plain = mapBytes(word_, tables().unscramble);
    std::memcpy(&out, &plain, 4);
}

int EncodeBase::value() const {
    int out;
    decode(out);
    return out;
}

EncodeValue& EncodeValue::operator+=(int amount) {
    // The sum is done unsigned because signed overflow is undefined; past the int range it wraps
    // around.
    encode(static_cast<int>(static_cast<uint32_t>(value()) + static_cast<uint32_t>(amount)));
    return *this;
}

EncodeValue& EncodeValue::operator-=(int amount) {
    encode(static_cast<int>(static_cast<uint32_t>(value()) - static_cast<uint32_t>(amount)));
    return *this;
}
