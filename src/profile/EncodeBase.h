#pragma once

#include <cstdint>

// One int kept in memory with the bits of every byte shuffled, so the currencies are not found by a
// plain memory search. Zero stays zero.
class EncodeBase {
public:
    EncodeBase() = default;
    explicit EncodeBase(int value) { encode(value); }

    void encode(int value);
    void decode(int& out) const;
    int value() const;

    // The stored, shuffled word (what a memory dump would show).
    uint32_t rawWord() const { return word_; }

private:
    uint32_t word_ = 0;
};

// The scrambled int with the arithmetic the economy needs; no bounds are checked.
class EncodeValue : public EncodeBase {
public:
    using EncodeBase::EncodeBase;

    EncodeValue& operator+=(int amount);
    EncodeValue& operator-=(int amount);
};
