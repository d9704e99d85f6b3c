/*
 * Checks how layout XML becomes a description tree and then live widgets. The first tests hand
 * text straight to the parser and look at the attributes it read or the error it gave. The later
 * ones write layouts into a temporary folder that stands first on the search paths, load them by
 * relative name and look widgets up in the finished tree. Failure shows differently at the two
 * levels: parsing returns false and fills a string, while loading returns null and prints to
 * stderr.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/ImageView.h"
#include "engine/LayoutDescription.h"
#include "engine/LayoutLoader.h"
#include "engine/ListView.h"
#include "engine/LoadingBar.h"
#include "engine/Text.h"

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
    // Two hex digits make each channel, so #102030 is red 0x10, green 0x20 and blue 0x30.
    EXPECT_EQ(root.color("backgroundColor"), (Color3B{0x10, 0x20, 0x30}));
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].text("title"), "OK");
    EXPECT_FALSE(root.children[0].flag("enabled", true));
    // The button has no visible attribute, so this reads back the fallback passed in, whereas
    // enabled above is written as false and overrides its fallback of true.
    EXPECT_TRUE(root.children[0].flag("visible", true));
    EXPECT_EQ(root.children[1].text("name"), "Label_Gold");
}

// Holds one fault per layout and looks for a fragment of the message, so the wording around the
// fragment may change but the fault, and where given its value or line, must stay in it.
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
        {"<layout><widget type=\"Panel\" x=\"nan\"/></layout>", "x=\"nan\" is not a number"},
        {"<layout><widget type=\"Text\" width=\"3e40\" wrap=\"true\"/></layout>", "width=\"3e40\" is out of range"},
        {"<layout><widget type=\"Panel\" height=\"-5\"/></layout>", "out of range (0 to 16384)"},
        {"<layout><widget type=\"Panel\" width=\"100000\" height=\"50000\"/></layout>", "out of range"},
        {"<layout><widget type=\"Text\" fontSize=\"90000\"/></layout>", "fontSize=\"90000\" is out of range"},
        {"<layout><widget type=\"Panel\" x=\"1e300\"/></layout>", "out of range"},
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

// --- loading widget trees ---------------------------------------------------------------------

namespace {

// Gives each test its own place for layout files. The process id in the folder name keeps test
// programs running at the same time from writing over each other's files, and the folder comes
// before the resource directory in the search paths.
class LayoutFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("hordefire_layouts_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "ui");
        FileUtils::getInstance()->setSearchPaths({folder.string(), HORDEFIRE_TEST_RES_DIR});
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        // Drops what the pool still holds, so objects left there by one test are not carried into
        // the next.
        AutoreleasePool::getInstance()->clear();
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a test loads it. The folder part of the name must exist
        // already; SetUp makes only "ui".
        std::ofstream(folder / name) << text;
    }
    std::filesystem::path folder;
};

// Label_Gold and Cell each occur twice, which lets the lookup order and the item count be tested.
// The cells carry no x, so their places in the list cannot come from the file.
const char* kPanel = R"(<?xml version="1.0"?>
<layout version="1">
  <widget type="Panel" name="Panel_Root" width="800" height="480">
    <widget type="Panel" name="Panel_Top" y="420" width="800" height="60" backgroundColor="#202830">
      <widget type="Text" name="Label_Gold" x="700" y="30" text="1250" fontSize="22"/>
      <widget type="Button" name="Button_Pause" x="770" y="30" width="48" height="40" tag="7"
              title="II" normalColor="#406080" touchable="false"/>
    </widget>
    <widget type="LoadingBar" name="ProgressBar_Blood" x="160" y="30" width="200" height="12" percent="35"/>
    <widget type="ListView" name="ListView_Container" width="300" height="200" direction="horizontal">
      <widget type="Panel" name="Cell" width="100" height="200"/>
      <widget type="Panel" name="Cell" width="100" height="200"/>
    </widget>
    <widget type="Text" name="Label_Gold" text="second of the name"/>
  </widget>
</layout>)";

}  // namespace

TEST_F(LayoutFiles, FindsWidgetsByNameWithTheirSizesAndTexts) {
    write("ui/GamePanel.csb", kPanel);
    Widget* root = LayoutLoader::load("ui/GamePanel.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), Size(800, 480));
    EXPECT_EQ(seekNodeByName(root, "Panel_Root"), root) << "the root itself is searched first";

    auto* gold = dynamic_cast<Text*>(seekNodeByName(root, "Label_Gold"));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->getString(), "1250") << "depth first: the one inside Panel_Top comes before the later one";
    EXPECT_GT(gold->getContentSize().width, 0);

    auto* pause = dynamic_cast<Button*>(seekNodeByName(root, "Button_Pause"));
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getContentSize(), Size(48, 40));
    EXPECT_EQ(pause->getTag(), 7);
    EXPECT_EQ(pause->getTitleText(), "II");
    EXPECT_FALSE(pause->isTouchEnabled());
    // The position is the one in the file, relative to Panel_Top. Measured from the root, the
    // panel's y of 420 would be added and give 450.
    EXPECT_EQ(pause->getPosition(), Vec2(770, 30));

    auto* bar = dynamic_cast<LoadingBar*>(seekNodeByName(root, "ProgressBar_Blood"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 35);

    auto* list = dynamic_cast<ListView*>(seekNodeByName(root, "ListView_Container"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), ListView::Direction::Horizontal);
    EXPECT_EQ(list->getItems().size(), 2u);
    // The first cell is 100 wide, so the horizontal list has to put the second one at x = 100.
    EXPECT_FLOAT_EQ(list->getItem(1)->getPosition().x, 100);

    EXPECT_EQ(seekNodeByName(root, "No_Such_Widget"), nullptr);
    // A null root is allowed and finds nothing, so a failed load can be passed on to the search.
    EXPECT_EQ(seekNodeByName(nullptr, "Panel_Root"), nullptr);
}

TEST_F(LayoutFiles, MalformedOrMissingFileGivesAClearErrorAndNoWidget) {
    write("ui/Broken.csb", "<layout><widget type=\"Panel\" width=\"12px\"/></layout>");
    // The first 200 characters end inside the opening tag of Panel_Top, leaving it and the
    // elements around it unclosed.
    write("ui/Truncated.csb", std::string(kPanel).substr(0, 200));
    struct Case {
        const char* file;
        const char* message;
    };
    for (const Case& c : {Case{"ui/Broken.csb", "layout 'ui/Broken.csb': line 1: attribute width=\"12px\" is not a number"},
                          Case{"ui/Truncated.csb", "not well-formed"},
                          Case{"ui/Missing.csb", "layout 'ui/Missing.csb': cannot read the file"}}) {
        // Capturing has to start before the load, which prints the message, and end within the
        // same pass, because googletest permits only one stderr capture at a time.
        testing::internal::CaptureStderr();
        Widget* root = LayoutLoader::load(c.file);
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(root, nullptr) << c.file;
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
    }
}

TEST_F(LayoutFiles, MissingPicturesAreReportedAndDrawnAsThePlaceholder) {
    write("ui/Pictures.csb", R"(<layout><widget type="ImageView" name="Image_Gun" image="ui/none.png"/></layout>)");
    testing::internal::CaptureStderr();
    // A missing picture does not make the layout fail: the widget is still built, and only the
    // message tells that the file was not found.
    auto* image = dynamic_cast<ImageView*>(LayoutLoader::load("ui/Pictures.csb"));
    std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->getImage().empty());
    EXPECT_NE(printed.find("ui/none.png"), std::string::npos);
}
