/*
 * Checks that the key-value store keeps its values across a flush and a reload, and what it does
 * when its file is missing, damaged, blocked or holds numbers out of range. The store is one
 * object shared by the whole process, so the fixture points the writable path at a temporary
 * folder and reloads around each test. Within a test, reload() stands in for a fresh start: it
 * drops what is in memory and reads the file again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/PropertyList.h"
#include "engine/TemporaryDirectory.h"
#include "engine/UserDefault.h"

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedWritable_ = FileUtils::getInstance()->getWritablePath();
        FileUtils::getInstance()->setWritablePath(saves.path());
        // Drops values left in the shared store by earlier tests; changing the path alone would
        // not.
        store->reload();
    }
    void TearDown() override {
        // The path goes back first, so that the reload reads from the original place and not from
        // the temporary folder.
        FileUtils::getInstance()->setWritablePath(savedWritable_);
        store->reload();
    }

    UserDefault* store = UserDefault::getInstance();
    TemporaryDirectory saves;
    std::string savedWritable_;
};

}  // namespace

TEST_F(UserDefaultTest, MissingStoreAnswersDefaults) {
    EXPECT_TRUE(store->getBoolForKey("Music", true));
    EXPECT_EQ(store->getIntegerForKey("onlineSeconds"), 0);
    EXPECT_EQ(store->getStringForKey("localTodayTimeStr", "20160505"), "20160505");
    EXPECT_FLOAT_EQ(store->getFloatForKey("volume", 0.5f), 0.5f);
    // Asking with a default must not store that default.
    EXPECT_FALSE(store->hasKey("Music"));
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(saves.exists(UserDefault::fileName()));  // nothing changed, nothing written
}

TEST_F(UserDefaultTest, ValuesSurviveFlushAndReload) {
    store->setBoolForKey("Vibrate", false);
    store->setIntegerForKey("onlineSeconds", 3599);
    store->setFloatForKey("volume", 0.3f);
    store->setStringForKey("LastDay", "20261223");
    // These characters have a meaning in XML, so they come back whole only if they are escaped on
    // writing and unescaped on reading.
    store->setStringForKey("odd", "<&\"'>");
    ASSERT_TRUE(store->flush());
    store->reload();

    // The default is the opposite of the stored value, so a lost key would be noticed.
    EXPECT_FALSE(store->getBoolForKey("Vibrate", true));
    EXPECT_EQ(store->getIntegerForKey("onlineSeconds"), 3599);
    EXPECT_FLOAT_EQ(store->getFloatForKey("volume"), 0.3f);
    EXPECT_EQ(store->getStringForKey("LastDay", "00000000"), "20261223");
    EXPECT_EQ(store->getStringForKey("odd"), "<&\"'>");
    auto file = PropertyList::read(saves.read(UserDefault::fileName()));
    ASSERT_TRUE(file);
    // The first key set is also the first in the file.
    EXPECT_EQ(file->entries().front().first, "Vibrate");
    // Widened to a double, 0.3f is about 0.3000000119; the file must hold the short form instead.
    EXPECT_NE(saves.read(UserDefault::fileName()).find("<real>0.3</real>"), std::string::npos);
}

TEST_F(UserDefaultTest, UnflushedChangesAreNotOnDisk) {
    store->setIntegerForKey("count", 1);
    ASSERT_TRUE(store->flush());
    store->setIntegerForKey("count", 2);
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("count"), 1);
}

TEST_F(UserDefaultTest, DeletedKeyFallsBackToItsDefault) {
    store->setStringForKey("LastGetAwardDay", "20261201");
    store->deleteValueForKey("LastGetAwardDay");
    ASSERT_TRUE(store->flush());
    store->reload();
    EXPECT_EQ(store->getStringForKey("LastGetAwardDay", "00000000"), "00000000");
}

// Tries a file cut off in the middle and a well-formed one whose root is an array instead of a
// dictionary. Both count as unreadable.
TEST_F(UserDefaultTest, CorruptStoreReadsEmptyAndIsKeptAside) {
    Clock::getInstance()->useSimulatedTime(true);
    // Fixes the day that ends up in the name of the file kept aside, 20261223.
    Clock::getInstance()->setLocalDate({2026, 12, 23, 8, 0, 0});
    for (const char* damaged : {"<plist><dict><key>Music</key>", "<plist><array/></plist>"}) {
        // A folder for each round, so the file set aside in the first cannot be mistaken for that
        // of the second.
        TemporaryDirectory folder;
        FileUtils::getInstance()->setWritablePath(folder.path());
        folder.write(UserDefault::fileName(), damaged);
        store->reload();

        EXPECT_TRUE(store->getBoolForKey("Music", true)) << damaged;
        std::string aside = std::string(UserDefault::fileName()) + ".unreadable-20261223";
        EXPECT_EQ(folder.read(aside), damaged);
        store->setBoolForKey("Music", false);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(folder.read(aside), damaged);  // the fresh store does not overwrite the old one
        store->reload();
        EXPECT_FALSE(store->getBoolForKey("Music", true));
    }
}

TEST_F(UserDefaultTest, FailedFlushKeepsTheChangesForTheNextOne) {
    std::string blocked = saves.path() + "blocked";
    FileUtils::getInstance()->setWritablePath(blocked);
    store->setIntegerForKey("count", 5);
    std::filesystem::remove_all(blocked);
    // A plain file now holds the folder's name, so nothing can be written beneath it.
    saves.write("blocked", "a file where the folder should be");
    EXPECT_FALSE(store->flush());

    std::filesystem::remove(blocked);
    // No value is set again in between: the 5 must have stayed pending through the failed flush.
    EXPECT_TRUE(store->flush());
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("count"), 5);
}

// Converting a double outside the range to int is undefined in C++, so the limit has to be applied
// before the conversion. 99999999999 becomes 2147483647, and so does 1e30.
TEST_F(UserDefaultTest, IntegersPastTheIntRangeReadAsItsEnds) {
    saves.write(UserDefault::fileName(),
                "<plist><dict><key>big</key><real>1e30</real><key>long</key><integer>99999999999</integer>"
                "<key>low</key><real>-1e300</real></dict></plist>");
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("big"), 2147483647);
    EXPECT_EQ(store->getIntegerForKey("long"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign
    // applies.
    EXPECT_EQ(store->getIntegerForKey("low"), -2147483647 - 1);
}
