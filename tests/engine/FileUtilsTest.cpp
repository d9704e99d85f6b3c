/*
 * Tests how files are found, written and kept aside, using real temporary folders. The file
 * utilities are one shared object, so the fixture saves its root, search paths and writable
 * folder, points root and writable folder at two temporary ones, and puts everything back
 * afterwards. Tests place and inspect files directly through the folders, and so can compare what
 * the file utilities report with what is on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
        // Set after the root, so that the saved list is what remains even if changing the root
        // alters the list.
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
    // The file exists in both places and the root wins; only a name missing there is taken from
    // resX.
    EXPECT_EQ(files->getDataFromFile("data/a.xml"), "root");
    EXPECT_EQ(files->getDataFromFile("data/b.xml"), "only in resX");
    EXPECT_EQ(files->fullPathForFilename("data/b.xml"), resources.path() + "resX/data/b.xml");
}

TEST_F(FileUtilsTest, WritableDirectoryIsSearchedLastAndMissingFilesAreEmpty) {
    saves.write("Hero.plist", "saved");
    EXPECT_TRUE(files->isFileExist("Hero.plist"));
    EXPECT_EQ(files->getDataFromFile("Hero.plist"), "saved");
    EXPECT_FALSE(files->isFileExist("nowhere.txt"));
    // An empty name gives an empty path and not the path of a search folder.
    EXPECT_EQ(files->fullPathForFilename(""), "");
    std::string contents = "untouched";
    EXPECT_FALSE(files->readFile("nowhere.txt", contents));
}

TEST_F(FileUtilsTest, WritableDirectoryIsCreatedOnFirstUse) {
    // Two levels are missing here, and both must be created. The path also comes back with a slash
    // at its end, so a file name can be appended directly.
    files->setWritablePath(saves.path() + "deeper/saves");
    EXPECT_EQ(files->getWritablePath(), saves.path() + "deeper/saves/");
    EXPECT_TRUE(std::filesystem::is_directory(saves.path() + "deeper/saves"));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    saves.write("UserData.dat", "old");
    // The length is given because the text has a zero byte in the middle: 3 + 1 + 5 = 9. Without
    // it the string would stop at "new".
    ASSERT_TRUE(files->writeFileAtomically("UserData.dat", std::string("new\0bytes", 9)));
    EXPECT_EQ(saves.read("UserData.dat"), std::string("new\0bytes", 9));
    // A single entry means that the new file took the old one's place and that no helper file
    // stayed beside it.
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(saves.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(FileUtilsTest, AtomicWriteIntoAMissingPlaceFailsWithoutHarm) {
    saves.write("blocker", "a file, not a folder");
    // A path below a plain file cannot exist, so the write has to fail, and the file in the way
    // must keep its contents.
    EXPECT_FALSE(files->writeFileAtomically(saves.path() + "blocker/inside.dat", "bytes"));
    EXPECT_EQ(saves.read("blocker"), "a file, not a folder");
}

TEST_F(FileUtilsTest, KeepAsideRenamesWithTheDateAndNeverOverwrites) {
    Clock::getInstance()->useSimulatedTime(true);
    // A fixed date makes the suffix predictable. All three rounds fall on the same day, which
    // forces the numbering -2 and -3.
    Clock::getInstance()->setLocalDate({2026, 12, 23, 10, 0, 0});
    for (const char* expected : {"StatData.dat.unreadable-20261223", "StatData.dat.unreadable-20261223-2",
                                 "StatData.dat.unreadable-20261223-3"}) {
        // Each round writes its own expected name as the contents, so the reads below show which
        // round a kept file came from and that later rounds did not overwrite the first.
        saves.write("StatData.dat", expected);
        EXPECT_EQ(files->keepAside("StatData.dat"), saves.path() + expected);
        EXPECT_FALSE(saves.exists("StatData.dat"));
    }
    EXPECT_EQ(saves.read("StatData.dat.unreadable-20261223"), "StatData.dat.unreadable-20261223");
    EXPECT_EQ(saves.read("StatData.dat.unreadable-20261223-3"), "StatData.dat.unreadable-20261223-3");
    EXPECT_EQ(files->keepAside("missing.dat"), "");
}

TEST_F(FileUtilsTest, RelativeFoldersNameTheSameFolderAsTheirAbsolutePaths) {
    namespace fs = std::filesystem;
    resources.write("data/a.xml", "found");
    // The same folder as seen from the current directory. The setters must turn it back into the
    // absolute form with a closing slash for the comparisons to hold.
    std::string relativeSaves = fs::relative(saves.path(), fs::current_path()).string();
    std::string relativeResources = fs::relative(resources.path(), fs::current_path()).string();

    files->setWritablePath(relativeSaves);
    EXPECT_EQ(files->getWritablePath(), saves.path());
    ASSERT_TRUE(files->writeFileAtomically(files->getWritablePath() + "Hero.plist", "hero"));
    EXPECT_EQ(saves.read("Hero.plist"), "hero");
    EXPECT_TRUE(files->isFileExist(files->getWritablePath() + "Hero.plist"));

    files->setResourceRoot(relativeResources);
    EXPECT_EQ(files->getResourceRoot(), resources.path());
    EXPECT_EQ(files->getDataFromFile("data/a.xml"), "found");

    // The command line's way: no root yet, the folder given becomes the root.
    files->setResourceRoot("");
    files->setSearchPaths({});
    // The order matters: with no root set, the first folder added becomes the root, and resX is
    // then placed under it.
    files->addSearchPath(relativeResources);
    files->addSearchPath("resX");
    EXPECT_EQ(files->getResourceRoot(), resources.path());
    EXPECT_EQ(files->getSearchPaths().back(), resources.path() + "resX/");
    EXPECT_EQ(files->fullPathForFilename("data/a.xml"), resources.path() + "data/a.xml");
}

TEST_F(FileUtilsTest, TemporariesOfInterruptedSavesAreRemovedAndNothingElse) {
    // The part after ".tmp-" has six characters in each of these, and that is what marks an
    // interrupted save.
    for (const char* name : {"Hero.plist.tmp-Ab12Cd", "UserData.dat.tmp-000000", "UserDefault.xml.tmp-zZ9_.q"})
        saves.write(name, "half a save");
    // Near misses: a plain save, one character after ".tmp-", a file kept aside, and a folder with
    // seven characters after it.
    for (const char* name : {"Hero.plist", "notes.tmp-1", "Hero.plist.unreadable-20261223", "my.tmp-folder7/x"})
        saves.write(name, "kept");
    EXPECT_EQ(files->removeInterruptedSaves(), 3);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(saves.path()))
        left.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no fixed order, so they are sorted before the
    // comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Hero.plist", "Hero.plist.unreadable-20261223", "my.tmp-folder7",
                                              "notes.tmp-1"}));
}

TEST_F(FileUtilsTest, ReadOnlyWritesNothingAndOnlyReportsUnreadableSaves) {
    // The list belongs to the shared object and outlasts a test, so it is emptied both before and
    // after use.
    files->clearUnreadableSaves();
    saves.write("Hero.plist", "damaged");
    files->setReadOnly(true);
    // Written straight to disk and not through the file utilities, so the read-only setting does
    // not stop it.
    saves.write("Hero.plist.tmp-Ab12Cd", "half");
    EXPECT_FALSE(files->writeFileAtomically("UserData.dat", "bytes"));
    // Nothing is renamed and no new name comes back, but the path is still noted, which the list
    // checked below confirms.
    EXPECT_EQ(files->keepAside("Hero.plist"), "");
    EXPECT_EQ(files->removeInterruptedSaves(), 0);
    EXPECT_FALSE(files->checkWritablePath());
    // The setting is shared as well; left on, it would make the writes of later tests fail.
    files->setReadOnly(false);
    EXPECT_EQ(saves.read("Hero.plist"), "damaged");
    EXPECT_TRUE(saves.exists("Hero.plist.tmp-Ab12Cd"));
    EXPECT_FALSE(saves.exists("UserData.dat"));
    EXPECT_EQ(files->getUnreadableSaves(), std::vector<std::string>{saves.path() + "Hero.plist"});
    files->clearUnreadableSaves();
}
