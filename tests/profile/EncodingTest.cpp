/*
 * Tests three independent helpers: the MD5 digest, a Base64 variant with its own alphabet and
 * padding sign, and the scrambled integers behind EncodeValue. MD5 is held against fixed digests,
 * while the Base64 checks compare outputs and round trips without spelling out the alphabet.
 * base64EncodeInt encodes the decimal digits of a number, so 7 counts as one byte and 100 as
 * three.
 */
#include <gtest/gtest.h>

#include <string>

#include "profile/Base64.h"
#include "profile/EncodeBase.h"
#include "profile/MD5.h"

TEST(MD5Test, MatchesTheReferenceDigests) {
    const std::pair<const char*, const char*> kCases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : kCases) EXPECT_EQ(MD5(text).toString(), digest) << '"' << text << '"';
}

// MD5 works on 64-byte blocks and appends one marker byte and an 8-byte length. 55 + 1 + 8 = 64
// just fits one block, and 56 needs a second.
TEST(MD5Test, BlockBoundariesAndBinaryBytes) {
    // 55, 56 and 64 bytes sit on either side of the padding boundary.
    EXPECT_EQ(MD5(std::string(55, 'a')).toString(), "ef1772b6dff9a122358552954ad0df65");
    EXPECT_EQ(MD5(std::string(56, 'a')).toString(), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(MD5(std::string(64, 'a')).toString(), "014842d480b571495a4a0363793f7367");
    // The length is passed because the text begins with a zero byte, where a plain C string would
    // end.
    EXPECT_EQ(MD5(std::string("\0\xff", 2)).toString().size(), 32u);
}

namespace {
std::string encode(const std::string& text) { return base64EncodeText(text); }
}  // namespace

// One byte gives two characters and "$$", two bytes give three and "$", and three bytes fill the
// group.
TEST(Base64Test, PaddingFollowsTheNumberOfTrailingBytes) {
    std::string seven = base64EncodeInt(7);
    ASSERT_EQ(seven.size(), 4u);
    EXPECT_EQ(seven.substr(2), "$$");
    std::string fortyTwo = base64EncodeInt(42);
    ASSERT_EQ(fortyTwo.size(), 4u);
    EXPECT_EQ(fortyTwo.substr(3), "$");
    std::string hundred = base64EncodeInt(100);
    ASSERT_EQ(hundred.size(), 4u);
    EXPECT_EQ(hundred.find('$'), std::string::npos);
    EXPECT_EQ(encode(""), "");
}

TEST(Base64Test, UsesItsOwnAlphabetNotTheStandardOne) {
    // Standard base64 of "Man" is "TWFu"; ours must differ but stay within letters, digits, @ and #.
    std::string man = encode("Man");
    EXPECT_NE(man, "TWFu");
    for (char character : encode("any text at all: 0123456789 \xff\x01"))
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(character)) || character == '@' || character == '#' ||
                    character == '$')
            << character;
}

// The second character carries the top four bits of the second byte. Those are 0011 with '0'
// (0x30) as the filler but 0000 with a zero byte, so the first comparison tells the two apart.
TEST(Base64Test, ShortGroupIsFilledWithTheDigitZero) {
    // "7" + "00" and "70" + "0" fill their groups with '0' bytes, so the full groups of "700" share
    // the leading characters.
    EXPECT_EQ(encode("7").substr(0, 2), encode("700").substr(0, 2));
    EXPECT_EQ(encode("70").substr(0, 3), encode("700").substr(0, 3));
}

TEST(Base64Test, RoundTripsEveryLength) {
    std::string bytes;
    for (int length = 0; length < 70; ++length) {
        EXPECT_EQ(base64_decode(encode(bytes)), bytes) << length;
        // The byte is added after the check, so the empty string is tested too. The cast wraps
        // large values, as 7 * 37 + 11 = 270 becomes 14.
        bytes += static_cast<char>(length * 37 + 11);
    }
    // The smallest int is written as a subtraction because 2147483648 itself does not fit an int.
    EXPECT_EQ(base64_decode(base64EncodeInt(-2147483647 - 1)), "-2147483648");
}

TEST(Base64Test, DecodingStopsAtPaddingOrAForeignCharacter) {
    std::string seven = base64EncodeInt(7);
    EXPECT_EQ(base64_decode(seven + encode("junk")), "7");
    std::string hundred = base64EncodeInt(100);
    EXPECT_EQ(base64_decode(hundred + "!" + hundred), "100");
    EXPECT_EQ(base64_decode(hundred + hundred.substr(0, 1)), "100");  // one lone character is no byte
    // Two characters carry 12 bits, enough for one more byte: 3 + 1 = 4.
    EXPECT_EQ(base64_decode(hundred + hundred.substr(0, 2)).size(), 4u);
    EXPECT_EQ(base64_decode(""), "");
}

TEST(EncodeBaseTest, ScramblesEveryByteAndDecodesBack) {
    for (int value : {0, 1, 7, 255, 256, 800, 123456789, -1, -2147483647 - 1, 2147483647}) {
        EncodeBase encoded(value);
        // A start value outside the list, so a decode that writes nothing is noticed.
        int decoded = -12345;
        encoded.decode(decoded);
        EXPECT_EQ(decoded, value);
    }
    EXPECT_EQ(EncodeBase(0).rawWord(), 0u);  // a zero-filled record reads as 0
    EXPECT_NE(EncodeBase(800).rawWord(), 800u);
    EXPECT_NE(EncodeBase(1).rawWord(), 1u);
}

TEST(EncodeBaseTest, ArithmeticWorksOnTheDecodedValue) {
    EncodeValue gold(800);
    gold += 250;
    EXPECT_EQ(gold.value(), 1050);
    gold -= 1100;
    EXPECT_EQ(gold.value(), -50);  // no bounds: callers check balances first
    // Adding to zero encodes the value again, and the result must still be the all-zero word.
    EncodeValue zero;
    zero += 0;
    EXPECT_EQ(zero.rawWord(), 0u);
}
