/*
 * Checks that name editing counts and removes whole UTF-8 characters, not bytes.
 */
#include <gtest/gtest.h>

#include "host/NameEntry.h"

TEST(NameEntry, KeepsWholeCharactersUpToTheLimitAndNoControlCharacters) {
    struct Case {
        const char* text;
        const char* typed;
        const char* kept;
    };
    // The limit works out at 16 characters. In the last case 14 letters leave room for two more,
    // so é and 丧 fit, 19 bytes in all, and 尸 is dropped.
    for (const Case& c : {Case{"", "Zed", "Zed"}, Case{"abcdefghijklmno", "pq", "abcdefghijklmnop"},
                          Case{"abcdefghijklmnop", "q", "abcdefghijklmnop"}, Case{"", "丧尸\t猎人\n", "丧尸猎人"},
                          Case{"abcdefghijklmn", "é丧尸", "abcdefghijklmné丧"}}) {
        EXPECT_EQ(NameEntry::appendLimited(c.text, c.typed, NameEntry::kMaxCharacters), c.kept) << c.typed;
    }
    EXPECT_EQ(NameEntry::dropLastCharacter("Zoë"), "Zo");
    EXPECT_EQ(NameEntry::dropLastCharacter("猎人"), "猎");
    EXPECT_EQ(NameEntry::dropLastCharacter(""), "");
}
