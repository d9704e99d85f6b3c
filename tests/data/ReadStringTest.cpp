/*
 * Checks how texts are looked up by id in a JSON string file, and what callers get while that file
 * does not parse. Each test writes its own data/userData.json into a TempResources tree, which
 * purges the loaded strings at both ends of its life.
 */
#include <gtest/gtest.h>

#include "data/ReadString.h"
#include "TempResources.h"

TEST(ReadString, FirstObjectOfAnIdWinsAndPaddingAfterTheArrayIsIgnored) {
    TempResources res;
    // The length 12 is passed because the padding starts with NUL bytes, which would otherwise end
    // the string at once.
    res.write("data/userData.json",
              std::string("[{\"id\":\"strID_a\",\"c0\":\"first\"},"
                          "{\"id\":\"strID_a\",\"c0\":\"second\"},"
                          "{\"id\":\"strID_b\",\"c1\":\"only chinese\"},"
                          "{\"id\":\"strID_b\",\"c0\":\"later english\"},"
                          "42, {\"c0\":\"no id\"}, {\"id\":7,\"c0\":\"numeric id\"}]") +
                  std::string("\0\0\x01padding]x", 12));
    ReadString* strings = ReadString::getInstance();
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(strings->parse("strID_a"), "first");
    // The first strID_b object has only c1, so it does not claim the id.
    EXPECT_EQ(strings->parse("strID_b"), "later english");
    EXPECT_EQ(strings->parse("strID_missing"), "");
    EXPECT_TRUE(strings->has("strID_a"));
    EXPECT_FALSE(strings->has("strID_missing"));
}

TEST(ReadString, AStringFileThatDoesNotParseGivesNoTexts) {
    TempResources res;
    res.write("data/userData.json", "[{\"id\":\"strID_a\",\"c0\":");
    EXPECT_EQ(ReadString::getInstance(), nullptr);
    EXPECT_EQ(ReadString::text("strID_a"), "");
    // Once a readable file is in place the texts appear.
    res.write("data/userData.json", "[{\"id\":\"strID_a\",\"c0\":\"back\"}]");
    // Nothing is purged after the failed load, so a failure must not be remembered.
    EXPECT_EQ(ReadString::text("strID_a"), "back");
}
