/*
 * Encrypts and decrypts byte strings by packing them into 32-bit words, mixing the whole word
 * array in place over several rounds, and unpacking the words again. Encryption appends the plain
 * length as a last word before mixing; decryption reads that word back to drop the padding and to
 * reject a result whose length cannot fit.
 */
#include "engine/Xxtea.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Words = std::vector<uint32_t>;
using Key = std::array<uint32_t, 4>;

constexpr uint32_t delta = 0x9E3779B9u;

Key keyWords(const std::string& key) {
    Key words{};
    for (size_t i = 0; i < key.size() && i < 16; ++i)
        words[i / 4] |= uint32_t(static_cast<unsigned char>(key[i])) << (8 * (i % 4));
    return words;
}

Words toWords(const std::string& bytes) {
    Words words((bytes.size() + 3) / 4, 0);
    for (size_t i = 0; i < bytes.size(); ++i)
        words[i / 4] |= uint32_t(static_cast<unsigned char>(bytes[i])) << (8 * (i % 4));
    return words;
}

std::string toBytes(const Words& words, size_t length) {
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i) bytes[i] = char((words[i / 4] >> (8 * (i % 4))) & 0xFF);
    return bytes;
}

uint32_t mix(uint32_t y, uint32_t z, uint32_t sum, size_t p, uint32_t e, const Key& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void encode(Words& v, const Key& k) {
    const size_t n = v.size();
    // Short arrays get more rounds: 2 words give 6 + 52 / 2 = 32, and 53 or more give 6. An empty
    // array would divide by zero, but encrypt always passes at least 2 words.
    uint32_t rounds = 6 + 52 / uint32_t(n);
    uint32_t sum = 0, z = v[n - 1];
    while (rounds-- > 0) {
        sum += delta;
        uint32_t e = (sum >> 2) & 3;
        for (size_t p = 0; p < n; ++p) {
            uint32_t y = v[(p + 1) % n];
            // The new word is also the next position's z, so decode has to walk the positions
            // backwards to undo this.
            z = v[p] += mix(y, z, sum, p, e, k);
        }
    }
}

void decode(Words& v, const Key& k) {
    const size_t n = v.size();
    uint32_t rounds = 6 + 52 / uint32_t(n);
    // Starts from the sum that encode ended with, wrapping the same way, and steps down from
    // there.
    uint32_t sum = rounds * delta, y = v[0];
    while (rounds-- > 0) {
        uint32_t e = (sum >> 2) & 3;
        for (size_t p = n; p-- > 0;) {
            uint32_t z = v[(p + n - 1) % n];
            y = v[p] -= mix(y, z, sum, p, e, k);
        }
        sum -= delta;
    }
}

}  // namespace

std::string Xxtea::encrypt(const std::string& plain, const std::string& key) {
    if (plain.empty()) return "";
    Words v = toWords(plain);
    v.push_back(uint32_t(plain.size()));
    encode(v, keyWords(key));
    return toBytes(v, v.size() * 4);
}

std::optional<std::string> Xxtea::decrypt(const std::string& cipher, const std::string& key) {
    if (cipher.empty()) return std::string();
    if (cipher.size() % 4 != 0 || cipher.size() < 8) return std::nullopt;
    Words v = toWords(cipher);
    decode(v, keyWords(key));
    size_t length = v.back();
    size_t room = (v.size() - 1) * 4;
    // Padding is 0 to 3 bytes, so with 3 words room is 8 and only lengths 5 to 8 pass.
    if (length > room || length + 4 <= room) return std::nullopt;
    return toBytes(v, length);
}
