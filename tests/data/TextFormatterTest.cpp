/*
 * Pins down when a text with printf-style placeholders is filled: only if the arguments match the
 * placeholders in number, kind and order and each placeholder has a supported form. Otherwise the
 * text comes back unchanged. One table of cases runs through format, and the tests after it check
 * the placeholder listing, the conversion of plain C++ types by fill, and an embedded NUL byte.
 */
#include <gtest/gtest.h>

#include "data/TextFormatter.h"

namespace {
using Argument = TextFormatter::Argument;

struct FormatCase {
    const char* format;
    // Integers are written with LL, reals as double and texts as std::string, so that each literal
    // selects the argument kind meant.
    std::vector<Argument> arguments;
    const char* expected;
};

class TextFormatterCases : public ::testing::TestWithParam<FormatCase> {};
}  // namespace

TEST_P(TextFormatterCases, FillsMatchingTextsAndShowsTheOthersAsTheyStand) {
    const FormatCase& c = GetParam();
    // The format is added to the failure message because the parameterised tests are otherwise
    // told apart only by their index.
    EXPECT_EQ(TextFormatter::format(c.format, c.arguments), c.expected) << c.format;
}

// 2.25 is exact in binary, so %.1f meets a true tie and rounds to the even digit, 2.2. A doubled
// %% prints one percent sign and uses up no argument.
INSTANTIATE_TEST_SUITE_P(
    Table, TextFormatterCases,
    ::testing::Values(
        FormatCase{"Wave %d of %d", {2LL, 10LL}, "Wave 2 of 10"},
        FormatCase{"%i gold", {-5LL}, "-5 gold"},
        FormatCase{"%u left", {7LL}, "7 left"},
        FormatCase{"%02d:%02d", {3LL, 9LL}, "03:09"},
        FormatCase{"The name holds \"%s\"", {std::string("bad")}, "The name holds \"bad\""},
        FormatCase{"%s:%.2f", {std::string("Damage"), 12.5}, "Damage:12.50"},
        FormatCase{"%s: %.1f/s", {std::string("Rate"), 2.25}, "Rate: 2.2/s"},
        FormatCase{"%f", {1.5}, "1.500000"},
        FormatCase{"100%% sure, %d", {1LL}, "100% sure, 1"},
        FormatCase{"no placeholders", {}, "no placeholders"},
        // Mismatches are shown untouched.
        FormatCase{"Wave %d of %d", {2LL}, "Wave %d of %d"},
        FormatCase{"Wave %d", {2LL, 3LL}, "Wave %d"},
        FormatCase{"Score %d", {std::string("ten")}, "Score %d"},
        FormatCase{"Name %s", {5LL}, "Name %s"},
        FormatCase{"Value %d", {1.5}, "Value %d"},
        FormatCase{"Odd %.2f", {2LL}, "Odd %.2f"},
        // Forms we never fill: memory readers, writers and starred widths.
        FormatCase{"Leak %s%s%s%s", {std::string("a")}, "Leak %s%s%s%s"},
        FormatCase{"Write %n", {1LL}, "Write %n"},
        FormatCase{"Pointer %p", {1LL}, "Pointer %p"},
        FormatCase{"Star %*d", {1LL, 2LL}, "Star %*d"},
        FormatCase{"Long %ld", {1LL}, "Long %ld"},
        FormatCase{"Wide %9999d", {1LL}, "Wide %9999d"},
        FormatCase{"Trailing %", {}, "Trailing %"},
        FormatCase{"Trailing %", {1LL}, "Trailing %"}));

TEST(TextFormatter, ReportsPlaceholderKindsInOrder) {
    using Kind = TextFormatter::Kind;
    // %% yields no kind, so five percent groups give four entries.
    EXPECT_EQ(TextFormatter::placeholders("%d-%d %s %.1f %%"),
              (std::vector<Kind>{Kind::Integer, Kind::Integer, Kind::Text, Kind::Real}));
    EXPECT_EQ(TextFormatter::placeholders("plain"), std::vector<Kind>{});
    // An unsupported form yields no list at all, unlike a plain text, whose list is present but
    // empty.
    EXPECT_FALSE(TextFormatter::placeholders("bad %x").has_value());
}

TEST(TextFormatter, FillConvertsTheCallersTypes) {
    EXPECT_EQ(TextFormatter::fill("%d/%s", 30, "inf"), "30/inf");
    EXPECT_EQ(TextFormatter::fill("%.1f", 2.0f), "2.0");
    // Longer than a typical fixed buffer, so a result that was cut short would show.
    EXPECT_EQ(TextFormatter::fill("%s", std::string(300, 'a')), std::string(300, 'a'));
}

TEST(TextFormatter, ANulByteInsideAPlaceholderIsNotAFlag) {
    // The length 4 keeps the NUL and the d after it. A flag lookup with strchr would accept the
    // NUL, since strchr also matches the terminator of its flag list.
    std::string text("x%\0d", 4);
    EXPECT_EQ(TextFormatter::format(text, {1LL}), text);
}
