/*
 * Converts bytes to and from the text form used in the saves, three bytes to four characters. The
 * encoder and decoder share one alphabet, from which the decoder derives its reverse table once,
 * on first use.
 */
#include "profile/Base64.h"

#include <array>

namespace {

// The order is part of the save format: moving a character makes existing values decode
// differently. The padding character must stay out of it, since the decoder stops at the first
// character without an index.
constexpr char kAlphabet[] = "Jo15ZFl#qzY4d3MNn6kWcOamPXUDAve9bQLrxSsi8hfEw0T2CVtBgRp@KH7GyujI";
constexpr char kPadding = '$';
constexpr unsigned char kFiller = '0';

std::array<int, 256> reverseAlphabet() {
    std::array<int, 256> indexes;
    indexes.fill(-1);
    for (int i = 0; i < 64; ++i) indexes[static_cast<unsigned char>(kAlphabet[i])] = i;
    return indexes;
}

}  // namespace

std::string base64_encode(const unsigned char* bytes, unsigned length) {
    std::string text;
    text.reserve((length + 2) / 3 * 4);
    for (unsigned offset = 0; offset < length; offset += 3) {
        unsigned present = length - offset < 3 ? length - offset : 3;
        unsigned char group[3] = {kFiller, kFiller, kFiller};
        for (unsigned i = 0; i < present; ++i) group[i] = bytes[offset + i];
        // For the single byte 0x41 the filler 0x30 gives indexes 16 and 1 << 4 | 3 = 19, followed
        // by two paddings. Decoding yields 16 << 2 | 19 >> 4 = 0x41 and drops the filler bits.
        const int indexes[4] = {group[0] >> 2, (group[0] & 0x03) << 4 | group[1] >> 4,
                                (group[1] & 0x0f) << 2 | group[2] >> 6, group[2] & 0x3f};
        for (unsigned i = 0; i <= present; ++i) text += kAlphabet[indexes[i]];
        text.append(3 - present, kPadding);
    }
    return text;
}

std::string base64_decode(const std::string& text) {
    static const std::array<int, 256> kIndexes = reverseAlphabet();
    std::string bytes;
    int group[4];
    int filled = 0;
    auto flush = [&](int count) {
        const unsigned char decoded[3] = {static_cast<unsigned char>(group[0] << 2 | group[1] >> 4),
                                          static_cast<unsigned char>((group[1] & 0x0f) << 4 | group[2] >> 2),
                                          static_cast<unsigned char>((group[2] & 0x03) << 6 | group[3])};
        bytes.append(reinterpret_cast<const char*>(decoded), count);
    };
    for (char character : text) {
        int index = kIndexes[static_cast<unsigned char>(character)];
        if (index < 0) break;  // "$" and anything foreign end the value
        group[filled++] = index;
        if (filled == 4) {
            flush(3);
            filled = 0;
        }
    }
    // Two leftover characters give one byte and three give two. A single one holds only six bits,
    // so it is dropped.
    if (filled >= 2) {
        for (int i = filled; i < 4; ++i) group[i] = 0;
        flush(filled - 1);
    }
    return bytes;
}

std::string base64EncodeText(const std::string& text) {
    return base64_encode(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned>(text.size()));
}

std::string base64EncodeInt(int value) { return base64EncodeText(std::to_string(value)); }
