/*
 * Writes hero records and reward flags as property lists into a temporary folder, reads them back
 * and compares. Keys in the file are MD5 digests of the field names and values are Base64 text, so
 * a test that needs an older or odd file first writes a good one, edits the parsed document under
 * digested keys and stores it again. The fixture points the shared FileUtils at the folder, which
 * is why the tests can pass bare file names.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../engine/TemporaryDirectory.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/PropertyList.h"
#include "profile/Base64.h"
#include "profile/HeroData.h"
#include "profile/MD5.h"
#include "profile/PlistWriter.h"

namespace {

class PlistWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setWritablePath(saves.path());
        Clock::getInstance()->useSimulatedTime(true);
        // The date becomes part of the name of a file kept aside (unreadable-20261223), so it has
        // to be fixed before a test reads a damaged save.
        LocalDate date;
        date.year = 2026;
        date.month = 12;
        date.day = 23;
        Clock::getInstance()->setLocalDate(date);
    }

    static HeroData playedHero() {
        HeroData hero;
        hero.id = 1;
        // The name holds characters that XML reserves, to show that they survive the trip through
        // the file.
        hero.name = "Zed <&> Killer";
        // The balances are scrambled in memory, so they are set through encode() and read through
        // value().
        hero.diamond.encode(345);
        hero.gold.encode(98765);
        hero.totalExp.encode(4321);
        hero.maxHp = 600;
        hero.maxSpeed = 150;
        hero.season = 2;
        hero.level = 5;
        hero.expertSeason = 1;
        hero.expertLevel = 3;
        hero.currSlotId = 2;
        hero.armedGuns[2] = 20;
        hero.guns[20] = 270;
        hero.items = {{1, 4}, {4, 3}};
        hero.packs = {{4, 1}};
        hero.isBoughtSlot4 = 1;
        hero.lastGetYesterdayRewardDateStr = "20261222";
        return hero;
    }

    // A file as our writer makes it, with `omitted` field names left out.
    void writeWithout(const HeroData& hero, std::initializer_list<const char*> omitted) {
        HeroData copy = hero;
        // ASSERT_TRUE needs a void function and leaves just this helper when it fails; the calling
        // test goes on.
        ASSERT_TRUE(PlistWriter::write(copy, "Hero.plist"));
        PropertyList document = *PropertyList::read(saves.read("Hero.plist"));
        // Fields are stored under their digests, so erasing the plain name would remove nothing.
        for (const char* name : omitted) document.erase(MD5(name).toString());
        saves.write("Hero.plist", PropertyList::write(document));
    }

    TemporaryDirectory saves;
};

}  // namespace

TEST_F(PlistWriterTest, KeysAreDigestsAndNothingShowsInPlainText) {
    HeroData hero = playedHero();
    ASSERT_TRUE(PlistWriter::write(hero, "Hero.plist"));
    std::string text = saves.read("Hero.plist");
    // The digest is spelled out here instead of being computed, so a change to the key scheme
    // fails this test. Such a change would leave the fields of existing saves under keys that the
    // reader no longer looks up.
    EXPECT_EQ(PlistWriter::keyFor("gold"), "e07e81c20cf5935f5225765f0af81755");
    EXPECT_NE(text.find("<key>e07e81c20cf5935f5225765f0af81755</key>"), std::string::npos);
    for (const char* plain : {"gold", "diamond", "armedGuns", "name", "98765", "345", "Zed", "20261222", "270"})
        EXPECT_EQ(text.find(plain), std::string::npos) << plain;
    // The scrambled in-memory words never reach the file: the value decodes to the real balance.
    std::optional<PropertyList> document = PropertyList::read(text);
    ASSERT_TRUE(document);
    const PropertyList* gold = document->find(PlistWriter::keyFor("gold"));
    ASSERT_TRUE(gold);
    EXPECT_EQ(base64_decode(gold->asString()), "98765");
    EXPECT_NE(text.find("<plist"), std::string::npos);
}

TEST_F(PlistWriterTest, RoundTripsTheSavedFields) {
    HeroData hero = playedHero();
    ASSERT_TRUE(PlistWriter::write(hero, "Hero.plist"));
    HeroData loaded;
    ASSERT_TRUE(PlistWriter::read(loaded, "Hero.plist"));
    EXPECT_EQ(loaded.id, 1);
    EXPECT_EQ(loaded.name, "Zed <&> Killer");
    EXPECT_EQ(loaded.diamond.value(), 345);
    EXPECT_EQ(loaded.gold.value(), 98765);
    EXPECT_EQ(loaded.totalExp.value(), 4321);
    EXPECT_EQ(loaded.maxHp, 600);
    EXPECT_EQ(loaded.maxSpeed, 150);
    EXPECT_EQ(loaded.season, 2);
    EXPECT_EQ(loaded.level, 5);
    EXPECT_EQ(loaded.expertLevel, 3);
    EXPECT_EQ(loaded.currSlotId, 2);
    EXPECT_EQ(loaded.armedGuns, hero.armedGuns);
    EXPECT_EQ(loaded.guns, hero.guns);
    EXPECT_EQ(loaded.items, hero.items);
    EXPECT_EQ(loaded.packs, hero.packs);
    EXPECT_EQ(loaded.isBoughtSlot4, 1);
    // playedHero() doesn't set slot 5, so this checks that buying slot 4 is not mixed up with it.
    EXPECT_EQ(loaded.isBoughtSlot5, 0);
    EXPECT_EQ(loaded.lastGetYesterdayRewardDateStr, "20261222");
}

TEST_F(PlistWriterTest, OlderFilesGetTheDocumentedDefaults) {
    HeroData hero = playedHero();
    hero.expertSeason = 4;
    writeWithout(hero, {"expertSeason", "expertLevel", "lastGetYesterdayRewardDateStr"});
    HeroData loaded;
    // 9 is neither the value in the hero (4) nor the default (1). A 1 after the read therefore
    // shows that the reader assigns the default to a missing field and doesn't just leave the old
    // value standing.
    loaded.expertSeason = 9;
    ASSERT_TRUE(PlistWriter::read(loaded, "Hero.plist"));
    EXPECT_EQ(loaded.expertSeason, 1);
    EXPECT_EQ(loaded.expertLevel, 1);
    EXPECT_EQ(loaded.lastGetYesterdayRewardDateStr, "0");
}

TEST_F(PlistWriterTest, MapsAreMergedIntoTheStartValues) {
    HeroData hero = playedHero();
    // The file now lacks armed slot 6 and gun 1. A reader that replaced the maps would lose both;
    // merging keeps 6 -> 0 and 1 -> 1 from the new record and adds gun 20 with 270.
    hero.armedGuns.erase(6);
    hero.guns.erase(1);
    ASSERT_TRUE(PlistWriter::write(hero, "Hero.plist"));
    HeroData loaded;
    ASSERT_TRUE(PlistWriter::read(loaded, "Hero.plist"));
    EXPECT_EQ(loaded.armedGuns.at(6), 0);  // slot 6 stays from the constructor
    EXPECT_EQ(loaded.guns.at(1), 1);
    EXPECT_EQ(loaded.guns.at(20), 270);
}

TEST_F(PlistWriterTest, LongDateTextIsCutTo49Characters) {
    HeroData hero;
    // 80 characters go in and 49 come back. The test sees writing and reading together, so it
    // holds whichever of the two does the cutting.
    hero.lastGetYesterdayRewardDateStr = std::string(80, '7');
    ASSERT_TRUE(PlistWriter::write(hero, "Hero.plist"));
    HeroData loaded;
    ASSERT_TRUE(PlistWriter::read(loaded, "Hero.plist"));
    EXPECT_EQ(loaded.lastGetYesterdayRewardDateStr, std::string(49, '7'));
}

TEST_F(PlistWriterTest, ValueThatIsNoNumberReadsAsZero) {
    HeroData hero = playedHero();
    ASSERT_TRUE(PlistWriter::write(hero, "Hero.plist"));
    PropertyList document = *PropertyList::read(saves.read("Hero.plist"));
    // The replacement is encoded like a proper value, so the Base64 step succeeds and it is the
    // number parsing that meets the bad text. "lots" has no leading digits and gives 0, while
    // "7abc" gives the 7 it starts with.
    document.set(MD5("gold").toString(), PropertyList::string(base64EncodeText("lots")));
    document.set(MD5("level").toString(), PropertyList::string(base64EncodeText("7abc")));
    saves.write("Hero.plist", PropertyList::write(document));
    HeroData loaded;
    ASSERT_TRUE(PlistWriter::read(loaded, "Hero.plist"));
    EXPECT_EQ(loaded.gold.value(), 0);
    EXPECT_EQ(loaded.level, 7);
}

TEST_F(PlistWriterTest, NumbersPastTheIntRangeReadAsItsEnds) {
    HeroData hero = playedHero();
    ASSERT_TRUE(PlistWriter::write(hero, "Hero.plist"));
    PropertyList document = *PropertyList::read(saves.read("Hero.plist"));
    // Both numbers have eleven digits and don't fit an int. They must stop at the nearest end of
    // the range and not wrap round to some unrelated balance.
    document.set(MD5("gold").toString(), PropertyList::string(base64EncodeText("99999999999")));
    document.set(MD5("diamond").toString(), PropertyList::string(base64EncodeText("-99999999999")));
    saves.write("Hero.plist", PropertyList::write(document));
    HeroData loaded;
    ASSERT_TRUE(PlistWriter::read(loaded, "Hero.plist"));
    EXPECT_EQ(loaded.gold.value(), 2147483647);
    // The lowest int is written as a subtraction because 2147483648 alone is too large for an int
    // literal.
    EXPECT_EQ(loaded.diamond.value(), -2147483647 - 1);
}

TEST_F(PlistWriterTest, MissingFileReadsNothing) {
    HeroData hero;
    // A missing file is reported as false, but it is not damage: nothing is created under its
    // name, and a map passed in keeps its entries.
    EXPECT_FALSE(PlistWriter::read(hero, "Hero.plist"));
    EXPECT_FALSE(saves.exists("Hero.plist"));
    std::map<int, int> flags{{1, 1}};
    EXPECT_FALSE(PlistWriter::readStatisticsData(flags, "AchievementRewards.plist"));
    EXPECT_EQ(flags.size(), 1u);
}

TEST_F(PlistWriterTest, UnreadableFileIsKeptAsideAndNotOverwritten) {
    saves.write("Hero.plist", "<plist><dict><key>oops");
    HeroData hero;
    EXPECT_FALSE(PlistWriter::read(hero, "Hero.plist"));
    EXPECT_EQ(hero.gold.value(), 0);
    // The damaged file is moved, not copied: its old name is free afterwards and the bytes live on
    // under the dated name.
    EXPECT_FALSE(saves.exists("Hero.plist"));
    EXPECT_EQ(saves.read("Hero.plist.unreadable-20261223"), "<plist><dict><key>oops");
    // The next save takes the freed name, so it can't destroy what was kept aside.
    ASSERT_TRUE(PlistWriter::write(hero, "Hero.plist"));
    EXPECT_EQ(saves.read("Hero.plist.unreadable-20261223"), "<plist><dict><key>oops");
}

TEST_F(PlistWriterTest, InterruptedSaveLeavesThePreviousFile) {
    HeroData hero = playedHero();
    ASSERT_TRUE(PlistWriter::write(hero, "Hero.plist"));
    // The process died after writing the next save's temporary file, before renaming it.
    saves.write("Hero.plist.tmp-x1Y2z3", "<?xml version=\"1.0\"?><plist><dict><key>");
    HeroData loaded;
    ASSERT_TRUE(PlistWriter::read(loaded, "Hero.plist"));
    EXPECT_EQ(loaded.gold.value(), 98765);
    // A leftover temporary file says nothing about the real save, so reading must not treat
    // Hero.plist as damaged and move it away.
    for (const auto& entry : std::filesystem::directory_iterator(saves.path()))
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos);
}

TEST_F(PlistWriterTest, RewardFlagFilesRoundTrip) {
    // The ids are given out of order, but std::map sorts them as 1, 3, 12. That makes items()[0]
    // id 1 and items()[2] id 12, whose value is 0.
    std::map<int, int> flags{{3, 1}, {1, 1}, {12, 0}};
    ASSERT_TRUE(PlistWriter::writeStatisticsData(flags, "DailyMissionRewards.plist"));
    std::optional<PropertyList> document = PropertyList::read(saves.read("DailyMissionRewards.plist"));
    ASSERT_TRUE(document);
    // The whole file is one digested "statistics" key that holds an array with an id and num pair
    // for each flag.
    ASSERT_EQ(document->size(), 1u);
    const PropertyList* entries = document->find(MD5("statistics").toString());
    ASSERT_TRUE(entries && entries->isArray());
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ(base64_decode(entries->items()[0].find(MD5("id").toString())->asString()), "1");  // ascending ids
    EXPECT_EQ(base64_decode(entries->items()[2].find(MD5("num").toString())->asString()), "0");
    std::map<int, int> loaded;
    ASSERT_TRUE(PlistWriter::readStatisticsData(loaded, "DailyMissionRewards.plist"));
    EXPECT_EQ(loaded, flags);
}
