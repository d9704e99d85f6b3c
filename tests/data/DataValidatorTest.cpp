/*
 * Breaks copies of the shipped resources and checks that the validator names each fault, and that
 * the game refuses a battle whose tables did not load. ShippedCopy gives each test its own copy,
 * which is edited by replaceFirst or overwritten. Faults are then looked up in two ways: hasFault
 * runs DataValidator inside the test, while validateData runs the real program and reads its exit
 * code and output. One more test compares the resource names written in the sources with the
 * validator's own list.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <regex>
#include <sstream>
#include <sys/wait.h>

#include "data/DataValidator.h"
#include "data/ResourceValidator.h"
#include "TempResources.h"
#include "../engine/TemporaryDirectory.h"

namespace {
// The exit code stays -1 when the program could not be started or did not exit normally, which
// fits neither the 0 nor the 1 that the tests expect.
struct CommandResult {
    int exitCode = -1;
    std::string output;
};

CommandResult validateData(const std::string& resDir) {
    std::string command = std::string(HORDEFIRE_BINARY) + " validate-data --res '" + resDir + "' 2>&1";
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, read);
    // pclose waits for the program and returns a wait status, not the exit code itself. The output
    // is read to its end first, so the program is not cut off while still writing.
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Gives an empty string if the file cannot be opened.
std::string readResource(const TempResources& res, const std::string& relativePath) {
    std::ifstream in(res.resDir() + "/" + relativePath, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The shipped resources copied into a temporary tree, for breaking one thing at a time.
class ShippedCopy : public ::testing::Test {
protected:
    void SetUp() override { res_.copyFrom(HORDEFIRE_TEST_RES_DIR); }

    // Edits the first match of the regular expression only. A pattern that changes nothing fails
    // the test, so a reworded resource cannot leave a test looking at unbroken data. The assertion
    // returns from this helper alone; the calling test goes on, already marked as failed.
    void replaceFirst(const std::string& relativePath, const std::string& pattern, const std::string& with) {
        std::string text = readResource(res_, relativePath);
        std::string changed =
            std::regex_replace(text, std::regex(pattern), with, std::regex_constants::format_first_only);
        ASSERT_NE(changed, text) << pattern << " not found in " << relativePath;
        res_.write(relativePath, changed);
    }

    std::vector<std::string> faults() {
        std::vector<std::string> lines;
        for (const DataFault& fault : DataValidator().validate()) lines.push_back(fault.describe());
        return lines;
    }

    // Validates the whole tree again on every call, so it sees edits made since the last one.
    bool hasFault(const std::string& piece) {
        for (const std::string& line : faults())
            if (line.find(piece) != std::string::npos) return true;
        return false;
    }

    TempResources res_;
};
}  // namespace

TEST(ValidateData, TheShippedResourcesCheckOut) {
    CommandResult result = validateData(HORDEFIRE_TEST_RES_DIR);
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_F(ShippedCopy, ABrokenWaveFileFails) {
    res_.write("data/1_3.xml", "<Waves><Wave wave=\"1\" garrow=\"1\" num=\"2\"");
    CommandResult result = validateData(res_.resDir());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("data/1_3.xml: is not well-formed XML"), std::string::npos) << result.output;
}

// All the damage is done before one validation, so the check must carry on past the first fault
// and report every one in the list.
TEST_F(ShippedCopy, WhatABattleAndTheMenusLoadBeyondTheTablesIsChecked) {
    namespace fs = std::filesystem;
    const std::string root = res_.resDir() + "/";
    for (const char* gone : {"data/Hero.xml", "ui/SettingPop.csb", "plists/zombie.png", "fonts/DejaVuSans.ttf",
                             "audio/ui_click.wav", "maps/map6.png"})
        ASSERT_TRUE(fs::remove(root + gone)) << gone;
    replaceFirst("ui/GamePanel.csb", "image=\"ui2/Icon_Gold.png\"", "image=\"ui2/Icon_Nowhere.png\"");
    res_.write("plists/fire.plist", "<plist><dict><key>life</key><real>x</real></dict></plist>");
    // 3e40 is a well-formed number but exceeds the largest float, about 3.4e38.
    res_.write("ui/HelpUI_Page02.csb", "<layout><widget type=\"Text\" width=\"3e40\" wrap=\"true\"/></layout>");

    // A fault names the place that needs the resource, in the form used there. The deleted
    // plists/zombie.png is reported under its plist, and the deleted ui_click.wav under the .mp3
    // name.
    const char* const kExpected[] = {
        "data/Hero.xml: cannot be read",
        "ui/SettingPop.csb: cannot be read",
        "plists/zombie.plist: its image plists/zombie.png is missing",
        "font \"fonts/DejaVuSans.ttf\" is missing",
        "sound \"audio/ui_click.mp3\" is missing",
        "ui/Map1000.csb: image \"maps/map6.png\" is missing",
        "ui/GamePanel.csb line 17: image \"ui2/Icon_Nowhere.png\" is missing",
        "plists/fire.plist: ",
        "ui/HelpUI_Page02.csb: line 1: attribute width=\"3e40\" is out of range",
    };
    for (const char* expected : kExpected) EXPECT_TRUE(hasFault(expected)) << expected;
    CommandResult result = validateData(res_.resDir());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("data/Hero.xml"), std::string::npos) << result.output;
}

TEST(ResourceValidator, EveryLayoutAtlasFontAndSoundTheCodeNamesIsChecked) {
    namespace fs = std::filesystem;
    // Climbs from tests/data/ to the project's root, so this test must stay two folders deep and
    // needs the source tree when it runs.
    fs::path sources = fs::path(__FILE__).parent_path().parent_path().parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(sources)) << sources;
    // Finds whole names in string literals, such as "ui/GamePanel.csb", and group 1 is the name
    // without its quotes. A name put together at run time from pieces does not match.
    const std::regex named("\"((ui/\\w+\\.csb)|(plists/\\w+\\.plist)|(fonts/[\\w.]+)|(audio/\\w+\\.mp3))\"");
    const std::set<std::string> checked = ResourceValidator::checkedNames();
    int found = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        // The engine names no game resource; its comments may give made-up examples.
        if (!entry.is_regular_file() || entry.path().parent_path().filename() == "engine") continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        for (std::sregex_iterator match(text.begin(), text.end(), named), end; match != end; ++match, ++found)
            EXPECT_TRUE(checked.count((*match)[1])) << (*match)[1] << " in " << entry.path();
    }
    // Without a single match the loop above would pass having checked nothing.
    EXPECT_GT(found, 0);
}

// The second edit builds on the first: with the attribute gone, it is put back as 0. A missing
// value and one that is too low are separate faults.
TEST_F(ShippedCopy, AHeroTableWithoutHitPointsFails) {
    replaceFirst("data/Hero.xml", " maxHp=\"[0-9]+\"", "");
    EXPECT_TRUE(hasFault("data/Hero.xml: no row gives the hero's maxHp"));
    replaceFirst("data/Hero.xml", " gold=", " maxHp=\"0\" gold=");
    EXPECT_TRUE(hasFault("data/Hero.xml: maxHp must be at least 1"));
}

TEST_F(ShippedCopy, TheGameRefusesABattleWhoseTablesDidNotLoad) {
    const struct {
        const char* file;
        const char* bytes;
        const char* battle;
        const char* named;
    } kCases[] = {
        {"data/Levels.xml", "<Levels><Level", "1,1,1", "data/Levels.xml"},
        {"data/1_1.xml", "garbage", "1,1,1", "data/1_1.xml"},
        {"data/x2_3.xml", "<Waves/>", "2,2,3", "data/x2_3.xml"},
        {"data/Hero.xml", "<Heros/>", "3,1,1", "data/Hero.xml"},
    };
    for (const auto& c : kCases) {
        // The cases share one copy, so the file is put back at the end of each round and only one
        // table is broken at a time. The checks in between are EXPECTs, which do not leave the
        // loop before that.
        std::string kept = readResource(res_, c.file);
        res_.write(c.file, c.bytes);
        TemporaryDirectory saves;
        std::string command = std::string(HORDEFIRE_BINARY) + " --headless --autoplay --frames 600 --battle " + c.battle +
                              " --res '" + res_.resDir() + "' --save-dir '" + saves.path() + "' 2>&1";
        CommandResult result;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, read);
            int status = pclose(pipe);
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        EXPECT_EQ(result.exitCode, 1) << c.file;
        EXPECT_NE(result.output.find("the battle cannot start"), std::string::npos) << result.output;
        EXPECT_NE(result.output.find(c.named), std::string::npos) << result.output;
        res_.write(c.file, kept);
    }
}

TEST_F(ShippedCopy, AMissingTextFails) {
    replaceFirst("data/userData.json", "\"strID_gaiminshibai\"", "\"strID_gaiminshibai_gone\"");
    CommandResult result = validateData(res_.resDir());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("text \"strID_gaiminshibai\" has no \"c0\""), std::string::npos) << result.output;
}

// The first garrow in the file belongs to wave 1, row 1, which is why the fault names that place.
TEST_F(ShippedCopy, ADanglingEnemyIdFails) {
    replaceFirst("data/2_1.xml", "garrow=\"[0-9]+\"", "garrow=\"99\"");
    CommandResult result = validateData(res_.resDir());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("data/2_1.xml wave 1 row 1: garrow 99 is not an enemy the game can make"),
              std::string::npos)
        << result.output;
}

TEST_F(ShippedCopy, AGapInTheWavesFails) {
    res_.write("data/x1_1.xml", "<Waves><W wave='1' garrow='1' num='2'/><W wave='3' garrow='1' num='2'/></Waves>");
    EXPECT_TRUE(hasFault("data/x1_1.xml wave 3: waves must run from 1 without gaps; expected wave 2"));
}

TEST_F(ShippedCopy, AMissingExpertTwinFails) {
    std::filesystem::remove(res_.resDir() + "/data/x6_8.xml");
    EXPECT_TRUE(hasFault("data/x6_8.xml: cannot be read"));
}

// Both edits land in the first row, playTimes 1, and both faults must be reported for it. The sum
// itself is left out of the expected text, as it depends on the other rates in the shipped row.
TEST_F(ShippedCopy, LuckyRatesMustSumToOneOverKnownPrizes) {
    replaceFirst("data/LuckyFalls.xml", "item1Rate=\"[0-9.]+\"", "item1Rate=\"0.9\"");
    replaceFirst("data/LuckyFalls.xml", "item2=\"[0-9]+\"", "item2=\"77\"");
    EXPECT_TRUE(hasFault("data/LuckyFalls.xml playTimes 1: rates sum to"));
    EXPECT_TRUE(hasFault("data/LuckyFalls.xml playTimes 1: item2 77 is not in data/LuckyItems.xml"));
}

// 13 is the first number past the known reward types. Renumbering item 3 as 33 keeps the row but
// leaves the required id without one.
TEST_F(ShippedCopy, RewardTypesMustBeKnownAndRequiredRowsPresent) {
    replaceFirst("data/DailyRewards.xml", "itemId=\"[0-9]+\"", "itemId=\"13\"");
    replaceFirst("data/Items.xml", "id=\"3\"", "id=\"33\"");
    EXPECT_TRUE(hasFault("data/DailyRewards.xml day 1: reward type 13 is not one of 1 to 12"));
    EXPECT_TRUE(hasFault("data/Items.xml id 3: missing"));
}

TEST_F(ShippedCopy, AFilledTextMustCarryThePlaceholdersTheCodeFills) {
    std::string text = readResource(res_, "data/userData.json");
    // The match holds iterators into text, so the new entry must be built from it before text is
    // changed. Working on this entry alone matters because other entries have a "c0" as well.
    std::smatch entry;
    ASSERT_TRUE(
        std::regex_search(text, entry, std::regex("\"id\": *\"strID_youxikaishizhunbei\", *\"c0\": *\"[^\"]*\"")));
    // Still two placeholders, but the first has the wrong type, so the check must compare kinds
    // and not just their number.
    std::string broken =
        std::regex_replace(entry.str(), std::regex("\"c0\": *\"[^\"]*\""), "\"c0\": \"Wave %s of %d\"");
    res_.write("data/userData.json", text.replace(entry.position(), entry.length(), broken));
    EXPECT_TRUE(
        hasFault("id strID_youxikaishizhunbei: placeholders must be %d %d (the code fills them), the text has %s %d"));
}
