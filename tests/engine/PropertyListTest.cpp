/*
 * Builds property list trees in memory, writes them to XML text and reads them back, and also
 * feeds hand-written documents straight to the reader. PropertyList::read returns an optional that
 * is empty when a document is refused, so the tests assert on it before looking inside. The leaf
 * conversions are checked apart, since asking a value for another kind gives a converted result
 * and not a failure.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/PropertyList.h"

TEST(PropertyList, WritesDictionariesInInsertionOrderAsAnXmlPropertyList) {
    PropertyList root = PropertyList::dictionary();
    root.set("zeta", PropertyList::string("last letter first"));
    root.set("alpha", PropertyList::integer(-42));
    PropertyList list = PropertyList::array();
    PropertyList entry = PropertyList::dictionary();
    entry.set("gunId", PropertyList::string("7"));
    list.append(entry);
    root.set("guns", list);
    // Setting a key a second time swaps the value but keeps its first position, so zeta must still
    // come before alpha.
    root.set("zeta", PropertyList::string("replaced in place"));

    std::string text = PropertyList::write(root);
    // A reverse search limited to position 0 can match only at the very start, which makes this a
    // starts-with check.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(text.find("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\""), std::string::npos);
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
    size_t zeta = text.find("<key>zeta</key>"), alpha = text.find("<key>alpha</key>"),
           guns = text.find("<key>guns</key>");
    // npos is the largest size_t, so a missing guns would let the comparison with alpha pass.
    ASSERT_NE(guns, std::string::npos);
    EXPECT_LT(zeta, alpha);
    EXPECT_LT(alpha, guns);
    EXPECT_NE(text.find("<string>replaced in place</string>"), std::string::npos);
}

TEST(PropertyList, EveryKindSurvivesARoundTrip) {
    PropertyList root = PropertyList::dictionary();
    root.set("text", PropertyList::string("  <a & b> \"quoted\" "));
    root.set("empty", PropertyList::string(""));
    // This is 2^53 + 1, which a double cannot hold; a trip through floating point would bring back
    // ...992.
    root.set("count", PropertyList::integer(9007199254740993LL));
    root.set("ratio", PropertyList::real(0.1));
    root.set("on", PropertyList::boolean(true));
    root.set("off", PropertyList::boolean(false));
    PropertyList nested = PropertyList::array();
    nested.append(PropertyList::array());
    nested.append(PropertyList::dictionary());
    root.set("nested", nested);

    auto back = PropertyList::read(PropertyList::write(root));
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->isDictionary());
    ASSERT_EQ(back->size(), 7u);
    EXPECT_EQ(back->entries()[0].first, "text");
    EXPECT_EQ(back->find("text")->asString(), "  <a & b> \"quoted\" ");
    EXPECT_EQ(back->find("empty")->asString(), "");
    EXPECT_EQ(back->find("count")->asInteger(), 9007199254740993LL);
    EXPECT_EQ(back->find("ratio")->asReal(), 0.1);
    EXPECT_TRUE(back->find("on")->asBoolean());
    EXPECT_FALSE(back->find("off")->asBoolean());
    ASSERT_TRUE(back->find("nested")->isArray());
    EXPECT_TRUE(back->find("nested")->items()[0].isArray());
    EXPECT_TRUE(back->find("nested")->items()[1].isDictionary());
}

TEST(PropertyList, LeavesConvertBetweenKinds) {
    // Digits count up to the first character that is not one; with none at all the result is 0.
    EXPECT_EQ(PropertyList::string("12abc").asInteger(), 12);
    EXPECT_EQ(PropertyList::string("abc").asInteger(), 0);
    EXPECT_TRUE(PropertyList::string("true").asBoolean());
    EXPECT_FALSE(PropertyList::string("no").asBoolean());
    EXPECT_EQ(PropertyList::real(2.9).asInteger(), 2);
    EXPECT_EQ(PropertyList::integer(3).asString(), "3");
    EXPECT_EQ(PropertyList::boolean(true).asInteger(), 1);
}

// Converting an out-of-range double to an integer is undefined in C++, so the limits must be
// applied first. 9.3e18 lies just past INT64_MAX (about 9.22e18), while 3000000000.5 fits 64 bits
// and is clamped only by asInt.
TEST(PropertyList, NumbersPastTheIntegerRangeAreClamped) {
    const struct {
        const char* document;
        int64_t asInteger;
        int asInt;
    } kCases[] = {
        {"<real>1e30</real>", INT64_MAX, INT32_MAX},
        {"<real>-1e30</real>", INT64_MIN, INT32_MIN},
        {"<real>9.3e18</real>", INT64_MAX, INT32_MAX},
        {"<real>3000000000.5</real>", 3000000000, INT32_MAX},
        {"<integer>-4000000000</integer>", -4000000000, INT32_MIN},
        {"<real>-2.5</real>", -2, -2},
    };
    for (const auto& c : kCases) {
        std::optional<PropertyList> value = PropertyList::read(c.document);
        ASSERT_TRUE(value) << c.document;
        EXPECT_EQ(value->asInteger(), c.asInteger) << c.document;
        EXPECT_EQ(value->asInt(), c.asInt) << c.document;
    }
}

TEST(PropertyList, ReadsABareRootValue) {
    auto value = PropertyList::read("<dict><key>a</key><integer> 5 </integer></dict>");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->find("a")->asInteger(), 5);
}

TEST(PropertyList, MalformedDocumentsAreRefusedWithAReason) {
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist version=\"1.0\"><dict><key>a</key></dict></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><integer>12x</integer></plist>",
        "<plist><real>fast</real></plist>",
        "<plist><date>2026-12-23</date></plist>",
        "<plist></plist>",
        "<plist><dict><key>a</key><string>unclosed</dict></plist>",
    };
    for (const char* text : cases) {
        // A fresh string each round, so that a reason left by an earlier case cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(PropertyList::read(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(PropertyList, HostileNestingIsRefused) {
    std::string deep;
    // The tags balance, so depth alone is the ground for refusal.
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    EXPECT_FALSE(PropertyList::read("<plist>" + deep + "</plist>"));
}
