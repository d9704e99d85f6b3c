#include <gtest/gtest.h>

#include "engine/LayoutDescription.h"

TEST(LayoutDescription, ReadsTheTreeWithItsAttributes) {
    LayoutDescription root;
    std::string error;
    ASSERT_TRUE(LayoutDescription::parse(R"(<layout version="1">
        <widget type="Panel" name="Root" width="800" height="480" backgroundColor="#102030">
          <widget type="Button" name="Button_Ok" x="10" y="20" title="OK" enabled="false"/>
          <widget type="Text" name="Label_Gold" text="120" fontSize="18"/>
        </widget></layout>)",
                                         root, error))
        << error;
    EXPECT_EQ(root.type, "Panel");
    EXPECT_FLOAT_EQ(root.number("width"), 800);
    EXPECT_EQ(root.color("backgroundColor"), (Color3B{0x10, 0x20, 0x30}));
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].text("title"), "OK");
    EXPECT_FALSE(root.children[0].flag("enabled", true));
    EXPECT_TRUE(root.children[0].flag("visible", true));
    EXPECT_EQ(root.children[1].text("name"), "Label_Gold");
}

TEST(LayoutDescription, MalformedLayoutsNameTheFault) {
    struct Case {
        const char* xml;
        const char* expected;
    };
    const Case cases[] = {
        {"<layout><widget type=\"Panel\">", "not well-formed"},
        {"<screen/>", "<layout>"},
        {"<layout></layout>", "no widget"},
        {"<layout><widget type=\"Panel\"/><widget type=\"Panel\"/></layout>", "exactly one root"},
        {"<layout><widget type=\"Slider\"/></layout>", "unknown widget type 'Slider'"},
        {"<layout><widget type=\"Panel\" title=\"x\"/></layout>", "no attribute 'title'"},
        {"<layout><widget type=\"Panel\" width=\"wide\"/></layout>", "width=\"wide\" is not a number"},
        {"<layout><widget type=\"Panel\" visible=\"yes\"/></layout>", "true or false"},
        {"<layout><widget type=\"Panel\" color=\"red\"/></layout>", "#rrggbb"},
        {"<layout><widget type=\"ListView\" direction=\"left\"/></layout>", "is not one of"},
        {"<layout>\n<widget type=\"Panel\">\n<panel/></widget></layout>", "line 3: expected <widget>"},
    };
    for (const Case& c : cases) {
        LayoutDescription root;
        std::string error;
        EXPECT_FALSE(LayoutDescription::parse(c.xml, root, error)) << c.xml;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.xml << " gave: " << error;
    }
}
