/*
 * Checks the binary save records against exact bytes, and what loading does with missing, short or
 * unreadable files. Each case gets its own temporary save folder and a fixed date, so file names
 * and stored dates are predictable. Files are built from 32-bit words with words(), loaded through
 * a record, and compared again after a save. Damaged files must end up under an ".unreadable-"
 * name, which keptAside() looks for.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../engine/TemporaryDirectory.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "profile/StatData.h"
#include "profile/UserData.h"
#include "profile/UserFirstEnterData.h"

namespace {

// Lays out each value as four bytes, lowest first: 258 becomes 02 01 00 00. The cast to unsigned
// keeps the shift well defined for negative values such as -5, which becomes FB FF FF FF.
std::string words(std::initializer_list<int32_t> values) {
    std::string bytes;
    for (int32_t value : values)
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((uint32_t(value) >> shift) & 0xff);
    return bytes;
}

// The 56 bytes of a "UserData.dat" with stars {1: 3, 2: 1} and fragments {22: 5}.
const std::string kUserDataExample = words({2, 1, 3, 2, 1, 0, 1, 22, 5, 0, 0, 0, 0, 0});

class BinarySaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The records take only file names, so this must come before any load or save for them to
        // land in the temporary folder.
        FileUtils::getInstance()->setWritablePath(saves.path());
        Clock::getInstance()->useSimulatedTime(true);
        LocalDate date;
        date.year = 2026;
        date.month = 12;
        date.day = 23;
        // This date shows up as "20261223" both in the names of files kept aside and in StatData's
        // firstEnterTime.
        Clock::getInstance()->setLocalDate(date);
    }

    std::vector<std::string> keptAside() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(saves.path()))
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }

    TemporaryDirectory saves;
};

}  // namespace

// The example is 14 words: a count of 2 with the pairs 1, 3 and 2, 1, then an empty count, then a
// count of 1 with the pair 22, 5, then five zeros.
TEST_F(BinarySaveTest, UserDataExampleReadsAndWritesByteForByte) {
    ASSERT_EQ(kUserDataExample.size(), 56u);
    saves.write("UserData.dat", kUserDataExample);
    UserData userData;
    ASSERT_TRUE(userData.loadData());
    EXPECT_EQ(userData.getLevelStars(), (std::map<int, int>{{1, 3}, {2, 1}}));
    EXPECT_EQ(userData.getGunPiece(22), 5);
    EXPECT_TRUE(userData.getStarRewardsGot().empty());
    EXPECT_TRUE(userData.getOnlineRewardsGot().empty());

    // With the file gone, the bytes compared below can only come from saveData.
    std::filesystem::remove(saves.path() + "UserData.dat");
    ASSERT_TRUE(userData.saveData());
    EXPECT_EQ(saves.read("UserData.dat"), kUserDataExample);
    EXPECT_TRUE(keptAside().empty());
}

TEST_F(BinarySaveTest, NewInstallationHasNothing) {
    UserData userData;
    EXPECT_FALSE(userData.loadData());
    EXPECT_EQ(userData.getLevelStar(1), 0);
    EXPECT_EQ(userData.getGunPiece(22), 0);
    UserFirstEnterData firstEnter;
    for (int index = 0; index < 48; ++index) EXPECT_FALSE(firstEnter.getCurGateIsFirstPass(index));
    StatData stat;
    EXPECT_FALSE(stat.loadData());
    // Asking a new record for its values must not leave a file behind.
    EXPECT_FALSE(saves.exists("UserData.dat"));
    EXPECT_FALSE(saves.exists("UserData1.dat"));
}

TEST_F(BinarySaveTest, LevelStarsKeepTheBestAndSeasonsAddUp) {
    UserData userData;
    userData.setLevelStar(3, 2);
    userData.setLevelStar(3, 1);
    EXPECT_EQ(userData.getLevelStar(3), 2);
    userData.setLevelStar(3, 3);
    EXPECT_EQ(userData.getLevelStar(3), 3);
    userData.setLevelStar(9, 2);
    userData.setLevelStar(16, 3);
    userData.setLevelStar(17, 3);  // season 3
    // Level 3 counts towards season 1, while levels 9 and 16 give season 2 its 2 + 3 = 5; level 17
    // must not be added to either.
    EXPECT_EQ(userData.getTotalStarsBySeason(1), 3);
    EXPECT_EQ(userData.getTotalStarsBySeason(2), 5);
}

TEST_F(BinarySaveTest, StarRewardKeysAndOnlineRewardsClearedWithASave) {
    UserData userData;
    userData.setStarRewardGot(2, 16);
    // The two numbers share one map key, 2 and 16 giving 216.
    EXPECT_EQ(userData.getStarRewardsGot(), (std::map<int, int>{{216, 1}}));
    EXPECT_TRUE(userData.isStarRewardGot(2, 16));
    EXPECT_FALSE(userData.isStarRewardGot(1, 16));
    userData.setOnlineRewardGot(3);
    EXPECT_EQ(userData.isOnlineRewardGot(3), 1);
    userData.addGunPiece(61, 40);
    userData.consumGunPiece(61, 15);
    // No saveData call follows, so the reloaded record shows that clearing also writes the file:
    // the online reward is gone, while the star reward and 40 - 15 = 25 pieces remain.
    userData.clearIfDifferentDay();
    EXPECT_EQ(userData.isOnlineRewardGot(3), 0);
    UserData reloaded;
    ASSERT_TRUE(reloaded.loadData());
    EXPECT_TRUE(reloaded.isStarRewardGot(2, 16));
    EXPECT_EQ(reloaded.getGunPiece(61), 25);
    EXPECT_TRUE(reloaded.getOnlineRewardsGot().empty());
}

TEST_F(BinarySaveTest, ShortMapKeepsThePairsReadAndTheFileIsKeptAside) {
    // Count 3, but the file ends after two pairs.
    saves.write("UserData.dat", words({3, 1, 3, 2, 2}));
    UserData userData;
    userData.addGunPiece(22, 7);  // not in the file: stays
    // A short file still counts as loaded. Both complete pairs are taken, and the maps after the
    // break keep what they held in memory.
    EXPECT_TRUE(userData.loadData());
    EXPECT_EQ(userData.getLevelStars(), (std::map<int, int>{{1, 3}, {2, 2}}));
    EXPECT_EQ(userData.getGunPiece(22), 7);
    // The next save must not destroy the damaged original.
    ASSERT_EQ(keptAside(), std::vector<std::string>{"UserData.dat.unreadable-20261223"});
    EXPECT_EQ(saves.read("UserData.dat.unreadable-20261223"), words({3, 1, 3, 2, 2}));
    // The save writes a new "UserData.dat"; the copy kept aside must still hold the same five
    // words afterwards.
    EXPECT_TRUE(userData.saveData());
    EXPECT_EQ(saves.read("UserData.dat.unreadable-20261223"), words({3, 1, 3, 2, 2}));
}

TEST_F(BinarySaveTest, UnopenableFileIsKeptAsideNotOverwritten) {
    std::filesystem::create_directory(saves.path() + "UserData.dat");  // exists, cannot be read as a file
    UserData userData;
    EXPECT_FALSE(userData.loadData());
    EXPECT_EQ(keptAside(), std::vector<std::string>{"UserData.dat.unreadable-20261223"});
    EXPECT_TRUE(userData.saveData());
    // A regular file can stand here only because the load moved the directory out of the way.
    EXPECT_TRUE(std::filesystem::is_regular_file(saves.path() + "UserData.dat"));
}

TEST_F(BinarySaveTest, InterruptedSaveLeavesThePreviousFile) {
    saves.write("UserData.dat", kUserDataExample);
    // A save killed between writing its temporary file and renaming it.
    saves.write("UserData.dat.tmp-Ab12Cd", words({9, 9}));
    // The leftover temporary file must be neither loaded in place of the real one nor taken for a
    // damaged save.
    UserData userData;
    ASSERT_TRUE(userData.loadData());
    EXPECT_EQ(userData.getLevelStar(1), 3);
    EXPECT_EQ(userData.getGunPiece(22), 5);
    EXPECT_TRUE(keptAside().empty());
}

TEST_F(BinarySaveTest, FirstClearFlagsAreSavedAtOnceAndBoundsChecked) {
    {
        UserFirstEnterData firstEnter;
        // 0 and 47 are the ends of the valid range; 48 and -1 lie just outside and must change
        // nothing, which the file size below confirms.
        firstEnter.setCurGateFirstPass(0);
        firstEnter.setCurGateFirstPass(47);
        firstEnter.setCurGateFirstPass(48);
        firstEnter.setCurGateFirstPass(-1);
        EXPECT_FALSE(firstEnter.getCurGateIsFirstPass(48));
        EXPECT_FALSE(firstEnter.getCurGateIsFirstPass(-1));
    }
    // Nothing calls saveData, so the setter itself must have written this file.
    std::string bytes = saves.read("UserData1.dat");
    // Two words come before the 48 flags, so flag n is word n + 2: flag 0 is the third word and
    // flag 47 is word 49, at byte 196.
    ASSERT_EQ(bytes.size(), 50u * 4);
    EXPECT_EQ(bytes.substr(0, 12), words({0, 0, 1}));
    EXPECT_EQ(bytes.substr(49 * 4), words({1}));
    UserFirstEnterData reloaded;  // loads itself
    EXPECT_TRUE(reloaded.getCurGateIsFirstPass(0));
    EXPECT_TRUE(reloaded.getCurGateIsFirstPass(47));
    EXPECT_FALSE(reloaded.getCurGateIsFirstPass(1));
    EXPECT_EQ(reloaded.getcurLevelSelectItem(), 0);
}

TEST_F(BinarySaveTest, StatDataLayoutAndRoundTrip) {
    StatData stat;
    stat.setFirstEnterTime();
    EXPECT_EQ(stat.firstEnterTime, "20261223");
    stat.signTimes = 4;
    stat.getOnlineTimes = 2;
    // The seconds are cut to a whole number, not rounded: 95.7 is stored as 95.
    stat.updateLevelPlayTime(1, 3, 95.7f);
    stat.addLevelPlayTime(3);
    stat.addItemUse(1, 3);
    stat.addItemUse(2, 3);  // not counted
    stat.addItemPurchase(4);
    stat.maxGoldInGoldMode = 77;
    ASSERT_TRUE(stat.saveData());
    std::string bytes = saves.read("StatData.dat");
    // A string is stored as its length and then its characters with no terminator, here 4 + 8 = 12
    // bytes, so the next field starts at byte 12.
    EXPECT_EQ(bytes.substr(0, 12), words({8}) + "20261223");
    EXPECT_EQ(bytes.substr(12, 8), words({4, 2}));
    // A map is its pair count followed by the pairs: one pair, level 3 with 95.
    EXPECT_EQ(bytes.substr(20, 12), words({1, 3, 95}));  // longest time of level 3
    EXPECT_EQ(bytes.substr(bytes.size() - 24), words({0, 0, 1, 0, 0, 77}));

    StatData reloaded;
    // A wrong value set beforehand proves that loading replaces the string.
    reloaded.firstEnterTime = "x";
    ASSERT_TRUE(reloaded.loadData());
    EXPECT_EQ(reloaded.firstEnterTime, "20261223");
    EXPECT_EQ(reloaded.levelShortestTime, (std::map<int, int>{{3, 95}}));
    EXPECT_EQ(reloaded.levelPlayTimes, (std::map<int, int>{{3, 1}}));
    EXPECT_EQ(reloaded.levelGrenade, (std::map<int, int>{{3, 1}}));
    EXPECT_TRUE(reloaded.levelHealth.empty());
    EXPECT_EQ(reloaded.totalBuyFullscreens, 1);
    EXPECT_EQ(reloaded.maxGoldInGoldMode, 77);
    EXPECT_EQ(reloaded.getVersion(), 3);
}

TEST_F(BinarySaveTest, FirstEnterTimeIsKeptWhenItIsADate) {
    StatData stat;
    stat.firstEnterTime = "20250101";
    stat.setFirstEnterTime();
    EXPECT_EQ(stat.firstEnterTime, "20250101");
    // Seven characters do not make a date, so this value is replaced by the clock's.
    stat.firstEnterTime = "2025011";
    stat.setFirstEnterTime();
    EXPECT_EQ(stat.firstEnterTime, "20261223");
}

TEST_F(BinarySaveTest, LevelTimesKeepLongestAndShortest) {
    StatData stat;
    stat.updateLevelPlayTime(1, 2, 120.9f);
    EXPECT_EQ(stat.levelLongestTime[2], 120);
    EXPECT_EQ(stat.levelShortestTime[2], 120);
    // 80 lowers the shortest time and leaves the longest at 120; 200 below does the reverse.
    stat.updateLevelPlayTime(1, 2, 80);
    EXPECT_EQ(stat.levelLongestTime[2], 120);
    EXPECT_EQ(stat.levelShortestTime[2], 80);
    stat.updateLevelPlayTime(1, 2, 200);
    EXPECT_EQ(stat.levelLongestTime[2], 200);
    EXPECT_EQ(stat.levelShortestTime[2], 80);
    stat.levelShortestTime[2] = 0;  // a stored 0 counts as none
    stat.updateLevelPlayTime(1, 2, 150);
    EXPECT_EQ(stat.levelShortestTime[2], 150);
}

TEST_F(BinarySaveTest, NegativeStringLengthIsTreatedAsBroken) {
    saves.write("StatData.dat", words({-5, 1, 2}));
    StatData stat;
    stat.firstEnterTime = "20200101";
    // Loading reports success although it stops at the length -5: the old string stays, and the
    // words 1 and 2 are not taken for the next fields, so signTimes is still 0.
    EXPECT_TRUE(stat.loadData());
    EXPECT_EQ(stat.firstEnterTime, "20200101");
    EXPECT_EQ(stat.signTimes, 0);
    EXPECT_EQ(keptAside().size(), 1u);
}
