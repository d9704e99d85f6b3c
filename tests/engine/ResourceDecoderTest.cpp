/*
 * Checks that encoded resource files come back as plain text through the ordinary file-reading
 * calls, and that damaged ones are refused. The fixture tests build bytes in memory, write them
 * into a temporary search path and read them back through FileUtils, which follows the shared
 * decoder's current key and sign. Both objects are singletons, so the fixture sets them before
 * each test and resets them after it. The last test calls the cipher directly.
 */
#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/ResourceDecoder.h"
#include "engine/TemporaryDirectory.h"
#include "engine/Xxtea.h"

namespace {

const std::string testKey = "k3yOfNine";
const std::string testSign = "HordefireSign!";

class ResourceDecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = files->getSearchPaths();
        files->setSearchPaths({resources.path()});
        decoder->setKeyAndSign(testKey, testSign);
    }
    void TearDown() override {
        files->setSearchPaths(savedPaths_);
        decoder->setKeyAndSign("", "");
    }

    FileUtils* files = FileUtils::getInstance();
    ResourceDecoder* decoder = ResourceDecoder::getInstance();
    TemporaryDirectory resources;
    std::vector<std::string> savedPaths_;
};

}  // namespace

TEST_F(ResourceDecoderTest, EncryptedFilesOfEveryLengthReadBackThroughFileUtils) {
    // Lengths around the word size and the two-word minimum of the cipher.
    for (size_t length : {0u, 1u, 3u, 4u, 5u, 7u, 8u, 9u, 63u, 4096u}) {
        std::string plain;
        // 37 is odd, so the bytes pass through all 256 values, zero included, before repeating;
        // the first two are 11 and 48.
        for (size_t i = 0; i < length; ++i) plain += char((i * 37 + 11) & 0xFF);
        std::string stored = decoder->encode(plain);
        ASSERT_EQ(stored.rfind(testSign, 0), 0u);
        // Two empty strings would compare equal, so length 0 skips the check that the body differs
        // from the text.
        if (length > 0) {
            EXPECT_NE(stored.substr(testSign.size(), plain.size()), plain);
        }
        resources.write("data/table.xml", stored);

        std::string read;
        ASSERT_TRUE(files->readFile("data/table.xml", read)) << length;
        EXPECT_EQ(read, plain) << length;
    }
}

TEST_F(ResourceDecoderTest, PlainFilesPassUnchanged) {
    resources.write("data/plain.xml", "<Guns/>");
    EXPECT_EQ(files->getDataFromFile("data/plain.xml"), "<Guns/>");
    resources.write("data/short.xml", "Horde");  // a prefix of the sign is not the sign
    EXPECT_EQ(files->getDataFromFile("data/short.xml"), "Horde");
}

TEST_F(ResourceDecoderTest, WithoutASignEveryFileIsPlain) {
    std::string stored = decoder->encode("secret");
    decoder->setKeyAndSign("", "");
    resources.write("data/x.xml", stored);
    EXPECT_EQ(files->getDataFromFile("data/x.xml"), stored);
}

TEST_F(ResourceDecoderTest, DamagedOrWronglyKeyedFilesAreRefused) {
    std::string stored = decoder->encode("<Levels><Level id=\"1\"/></Levels>");
    std::string flipped = stored;
    // The length stays valid here, so the refusal has to come from what the bytes decrypt to.
    flipped.back() ^= 0x40;
    const std::pair<const char*, std::string> cases[] = {
        {"truncated to a partial word", stored.substr(0, stored.size() - 1)},
        {"one word only", testSign + "abcd"},
        {"a flipped bit", flipped},
    };
    for (const auto& [what, bytes] : cases) {
        resources.write("data/bad.xml", bytes);
        // A failed read must clear the output, so it starts with text that would show if left
        // alone.
        std::string read = "stale";
        EXPECT_FALSE(files->readFile("data/bad.xml", read)) << what;
        EXPECT_EQ(read, "") << what;
    }
    resources.write("data/other.xml", stored);
    decoder->setKeyAndSign("anotherKy", testSign);
    EXPECT_EQ(files->getDataFromFile("data/other.xml"), "");
}

TEST(Xxtea, KeyIsItsFirstSixteenBytesZeroPadded) {
    std::string plain = "same key, different spelling";
    // The explicit length 8 keeps the trailing zeros, which a string built from the literal alone
    // would drop.
    EXPECT_EQ(Xxtea::encrypt(plain, "short"), Xxtea::encrypt(plain, std::string("short\0\0\0", 8)));
    EXPECT_EQ(Xxtea::encrypt(plain, "0123456789abcdefIGNORED"), Xxtea::encrypt(plain, "0123456789abcdef"));
    EXPECT_NE(Xxtea::encrypt(plain, "short"), Xxtea::encrypt(plain, "shorT"));
    // The text is rounded up to whole words and one word is added: 28 bytes give 28 + 4 = 32.
    EXPECT_EQ(Xxtea::encrypt(plain, "short").size(), (plain.size() + 3) / 4 * 4 + 4);
}
