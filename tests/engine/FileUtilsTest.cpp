#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/ResourceDecoder.h"
#include "engine/TemporaryDirectory.h"

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = files->getSearchPaths();
        savedRoot_ = files->getResourceRoot();
        savedWritable_ = files->getWritablePath();
        files->setResourceRoot(resources.path());
        files->setWritablePath(saves.path());
    }
    void TearDown() override {
        files->setResourceRoot(savedRoot_);
        files->setSearchPaths(saved_);
        files->setWritablePath(savedWritable_);
        ResourceDecoder::getInstance()->setKeyAndSign("", "");
    }

    FileUtils* files = FileUtils::getInstance();
    TemporaryDirectory resources, saves;
    std::vector<std::string> saved_;
    std::string savedRoot_, savedWritable_;
};

}  // namespace

TEST_F(FileUtilsTest, RelativeSearchPathLiesUnderTheRootAndIsSearchedAfterIt) {
    resources.write("data/a.xml", "root");
    resources.write("resX/data/a.xml", "resX");
    resources.write("resX/data/b.xml", "only in resX");
    files->addSearchPath("resX");

    EXPECT_EQ(files->getSearchPaths().back(), resources.path() + "resX/");
    EXPECT_EQ(files->getDataFromFile("data/a.xml"), "root");
    EXPECT_EQ(files->getDataFromFile("data/b.xml"), "only in resX");
    EXPECT_EQ(files->fullPathForFilename("data/b.xml"), resources.path() + "resX/data/b.xml");
}

TEST_F(FileUtilsTest, WritableDirectoryIsSearchedLastAndMissingFilesAreEmpty) {
    saves.write("Hero.plist", "saved");
    EXPECT_TRUE(files->isFileExist("Hero.plist"));
    EXPECT_EQ(files->getDataFromFile("Hero.plist"), "saved");
    EXPECT_FALSE(files->isFileExist("nowhere.txt"));
    EXPECT_EQ(files->fullPathForFilename(""), "");
    std::string contents = "untouched";
    EXPECT_FALSE(files->readFile("nowhere.txt", contents));
}

TEST_F(FileUtilsTest, WritableDirectoryIsCreatedOnFirstUse) {
    files->setWritablePath(saves.path() + "deeper/saves");
    EXPECT_EQ(files->getWritablePath(), saves.path() + "deeper/saves/");
    EXPECT_TRUE(std::filesystem::is_directory(saves.path() + "deeper/saves"));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    saves.write("UserData.dat", "old");
    ASSERT_TRUE(files->writeFileAtomically("UserData.dat", std::string("new\0bytes", 9)));
    EXPECT_EQ(saves.read("UserData.dat"), std::string("new\0bytes", 9));
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(saves.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(FileUtilsTest, AtomicWriteIntoAMissingPlaceFailsWithoutHarm) {
    saves.write("blocker", "a file, not a folder");
    EXPECT_FALSE(files->writeFileAtomically(saves.path() + "blocker/inside.dat", "bytes"));
    EXPECT_EQ(saves.read("blocker"), "a file, not a folder");
}

TEST_F(FileUtilsTest, KeepAsideRenamesWithTheDateAndNeverOverwrites) {
    Clock::getInstance()->useSimulatedTime(true);
    Clock::getInstance()->setLocalDate({2026, 12, 23, 10, 0, 0});
    for (const char* expected : {"StatData.dat.unreadable-20261223", "StatData.dat.unreadable-20261223-2",
                                 "StatData.dat.unreadable-20261223-3"}) {
        saves.write("StatData.dat", expected);
        EXPECT_EQ(files->keepAside("StatData.dat"), saves.path() + expected);
        EXPECT_FALSE(saves.exists("StatData.dat"));
    }
    EXPECT_EQ(saves.read("StatData.dat.unreadable-20261223"), "StatData.dat.unreadable-20261223");
    EXPECT_EQ(saves.read("StatData.dat.unreadable-20261223-3"), "StatData.dat.unreadable-20261223-3");
    EXPECT_EQ(files->keepAside("missing.dat"), "");
}
