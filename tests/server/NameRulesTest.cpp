#include <gtest/gtest.h>

#include "server/NameRules.h"

namespace {

TEST(NameRulesTest, LengthCountsCharactersOfValidUtf8Only) {
    struct Case {
        const char* text;
        std::optional<size_t> length;
    };
    const Case cases[] = {
        {"", 0},
        {"Zed", 3},
        {"小明", 2},
        {"\xF0\x9F\x98\x80", 1},        // four bytes, one character
        {"\xC3\x28", std::nullopt},     // a lead byte without its continuation
        {"\xC0\xAF", std::nullopt},     // overlong '/'
        {"\xED\xA0\x80", std::nullopt}, // a surrogate
        {"\xF4\x90\x80\x80", std::nullopt},  // beyond U+10FFFF
        {"\xE5\xB0", std::nullopt},     // cut short
        {"\xFF", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NameRules::utf8Length(c.text), c.length) << c.text;
}

TEST(NameRulesTest, ForbiddenWordsMatchAnywhereInTheName) {
    NameRules rules({"admin", "官方", ""});
    EXPECT_TRUE(rules.refusal("superadmin1"));
    EXPECT_TRUE(rules.refusal("我是官方"));
    EXPECT_FALSE(rules.refusal("Admiral"));
    EXPECT_FALSE(rules.refusal("Zed"));  // an empty word in the list refuses nothing
}

}  // namespace
