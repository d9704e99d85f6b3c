// What a player earned survives damaged, unreadable and half-written saves and folders that take no
// saves: the launch keeps the damage aside, tells the player and plays on.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "ProfileFixture.h"
#include "startup/AndroidInterface.h"

namespace fs = std::filesystem;

namespace {

// Lists the files whose names start with the save's name and ".unreadable-"; rfind with position 0
// is a prefix test. The error_code overload gives an empty list for a folder that can't be opened,
// where the other one would throw.
std::vector<std::string> keptAside(const std::string& directory, const std::string& name) {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        std::string file = entry.path().filename().string();
        if (file.rfind(name + ".unreadable-", 0) == 0) found.push_back(file);
    }
    return found;
}

// As with a shell command in general, an exit code is 0 or more, so -1 marks a run that ended in
// some other way.
struct GameRun {
    int status = -1;
    std::string errors;
};

// The trailing space matters, because callers append further arguments directly.
const char* const kFewFrames = "--headless --frames 3 ";

// The game (by default headless for a few frames), started in `directory`.
GameRun runGame(const std::string& arguments, const std::string& directory = "/", const std::string& prefix = "") {
    TemporaryDirectory capture;
    // The prefix stands right before the binary, so a tool such as setpriv can start the game
    // under another user. Normal output is dropped and stderr is kept for the checks.
    std::string command = "cd '" + directory + "' && " + prefix + HORDEFIRE_BINARY + " " + arguments +
                          " >/dev/null 2>'" + capture.path() + "errors'";
    int status = std::system(command.c_str());
    GameRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = capture.read("errors");
    return run;
}

// The game as an unprivileged user when the tests run as root (root may search and read anything,
// which would hide what a player's account meets). Nothing when no such user can be taken on here.
std::optional<GameRun> runGameUnprivileged(const std::string& arguments) {
    std::string prefix;
    // Without root there is nothing to give up: the prefix stays empty and the game runs as the
    // current user.
    if (geteuid() == 0) {
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        // The user must reach the game and its resources (a clone under /root would hide them).
        std::string reach = prefix + "sh -c 'test -x " + HORDEFIRE_BINARY + " && test -r " + HORDEFIRE_TEST_RES_DIR +
                            "/data/Hero.xml' >/dev/null 2>&1";
        // A probe with the same prefix checks that the other user can run the binary and read a
        // resource. If it fails, the caller gets nothing and skips, so a poor setup isn't mistaken
        // for a broken game.
        if (std::system(reach.c_str()) != 0) return std::nullopt;
    }
    return runGame(arguments, "/", prefix);
}

class SaveRecoveryTest : public ProfileFixture {
protected:
    bool hasNotice(const std::vector<std::string>& notices, const char* key) {
        // Notices are compared by the text that the key gives in the current string table, so the
        // test doesn't depend on its wording.
        return std::find(notices.begin(), notices.end(), ReadString::text(key)) != notices.end();
    }
};

}  // namespace

TEST_F(SaveRecoveryTest, RelativeFoldersWorkLikeTheirAbsolutePaths) {
    fs::path resources = fs::path(HORDEFIRE_TEST_RES_DIR).lexically_normal();
    // A resource path with a trailing slash has an empty filename after normalizing; the parent is
    // the same directory without the slash.
    if (resources.filename().empty()) resources = resources.parent_path();
    fs::path work = fs::path(saves.path()).parent_path();
    fs::create_symlink(resources, work / "res");
    GameRun run = runGame(std::string(kFewFrames) + "--res res --save-dir rel", work.string());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors.find("missing"), std::string::npos) << run.errors;
    EXPECT_TRUE(saves.exists("rel/UserDefault.xml"));
    // A nested rel/rel would mean that the relative path had been applied twice.
    EXPECT_FALSE(saves.exists("rel/rel"));

    // The hero saved through a relative folder is the one read back through it.
    FileUtils::getInstance()->setWritablePath(fs::relative(saves.path(), fs::current_path()).string());
    DataCenter& profile = buildProfile();
    profile.getHeroData().gold.encode(4321);
    ASSERT_TRUE(profile.saveHeroData(true));
    // Building again loads the profile from disk, so 4321 must come from the file and not from
    // memory. The reference stays valid because both calls return the same singleton.
    buildProfile();
    EXPECT_EQ(profile.getGold(), 4321);
    EXPECT_TRUE(profile.getUnreadableSaves().empty());
}

TEST_F(SaveRecoveryTest, UnreadableHeroIsKeptAsideAndTheHeroStartsFromTheHeroTable) {
    // Four kinds of damage: an empty file, text that is no property list, a well-formed list whose
    // root is an array and not a dictionary, and a file cut off in the middle of an entry.
    const std::string kDamaged[] = {"", "not a property list", "<plist><array/></plist>",
                                    "<plist><dict><key>b80bb7740288fda1f201890375a60c8f</key><string>MQ=="};
    for (const std::string& damaged : kDamaged) {
        TemporaryDirectory folder;
        FileUtils::getInstance()->setWritablePath(folder.path());
        // The store still holds the values of the previous folder, so it is reloaded after the
        // path changes and before the profile is built.
        UserDefault::getInstance()->reload();
        folder.write("Hero.plist", damaged);
        DataCenter& profile = buildProfile();

        const HeroData& hero = profile.getHeroData();
        EXPECT_EQ(hero.id, 1) << damaged;
        EXPECT_EQ(hero.name, "UserName");
        EXPECT_EQ(profile.getGold(), 800);
        EXPECT_EQ(profile.getDiamond(), 30);
        EXPECT_EQ(hero.getMaxHp(), 600);
        EXPECT_EQ(hero.maxSpeed, 150);
        std::vector<std::string> aside = keptAside(folder.path(), "Hero.plist");
        ASSERT_EQ(aside.size(), 1u) << damaged;
        // The bytes must be kept exactly as they were, even when the file was empty.
        EXPECT_EQ(folder.read(aside[0]), damaged);

        // Taking the notices also clears them, so the result is stored before it is searched; a
        // second call returns an empty list.
        std::vector<std::string> notices = profile.takeStartupNotices();
        EXPECT_TRUE(hasNotice(notices, "strID_yingxiongcundangsunhuai")) << damaged;
        EXPECT_TRUE(profile.takeStartupNotices().empty());  // told once

        ASSERT_TRUE(profile.saveHeroData(true));
        EXPECT_EQ(folder.read(aside[0]), damaged);
        buildProfile();  // the fresh save is the hero from now on, and nothing more is said
        EXPECT_EQ(profile.getGold(), 800);
        EXPECT_TRUE(profile.takeStartupNotices().empty());
    }
}

TEST_F(SaveRecoveryTest, AHeroSavedWithoutHitPointsGetsThemFromTheHeroTable) {
    // What the exit save wrote when a damaged hero was played with the record's empty values.
    HeroData empty;
    // Gold is the one value set here. The 75 differs from the 800 of a new hero, so the checks can
    // tell a repaired record from one that was started over.
    empty.gold.encode(75);
    ASSERT_TRUE(PlistWriter::write(empty, DataCenter::kHeroFile));
    DataCenter& profile = buildProfile();
    EXPECT_EQ(profile.getHeroData().getMaxHp(), 600);
    EXPECT_EQ(profile.getHeroData().maxSpeed, 150);
    EXPECT_EQ(profile.getGold(), 75);  // the player's own
    // Filling in the missing values counts as a change to the record.
    EXPECT_TRUE(profile.heroChanged);
}

TEST_F(SaveRecoveryTest, FolderThatTakesNoSavesIsToldOnceAndTheGamePlaysOn) {
    saves.write("blocker", "a file where the save folder should be");
    // A path below a regular file can't be created by any user, not even root, so this needs no
    // permission bits and no skipping.
    FileUtils::getInstance()->setWritablePath(saves.path() + "blocker/saves");
    UserDefault::getInstance()->reload();
    DataCenter& profile = buildProfile();

    EXPECT_FALSE(profile.areSavesWritable());
    EXPECT_TRUE(hasNotice(profile.takeStartupNotices(), "strID_wufabaocun"));
    EXPECT_EQ(profile.getGold(), 800);
    // Clears the last tip, so that a tip shown by the failed save below would be noticed.
    AndroidInterface::getInstance()->showToast("");
    profile.changeName("Cid");
    EXPECT_FALSE(profile.saveHeroData(false));
    EXPECT_EQ(AndroidInterface::getInstance()->getLastTip(), "");  // no tip at every save
    EXPECT_EQ(saves.read("blocker"), "a file where the save folder should be");
}

TEST_F(SaveRecoveryTest, StatisticsAreWrittenWhenTheGameLeaves) {
    // Both ways of leaving must write the statistics on their own; the loop below makes no save
    // call besides them.
    const std::pair<const char*, std::function<void(DataCenter&)>> kWays[] = {
        {"background", [](DataCenter& profile) { profile.enterBg(); }},
        {"exit", [](DataCenter& profile) { profile.saveSession(); }},
    };
    for (const auto& [way, leave] : kWays) {
        TemporaryDirectory folder;
        FileUtils::getInstance()->setWritablePath(folder.path());
        UserDefault::getInstance()->reload();
        DataCenter& profile = buildProfile();
        profile.getStatData()->signTimes = 5;
        profile.getStatData()->addItemPurchase(1);
        leave(profile);
        // Loads the profile again from the folder, so the values checked next are the ones that
        // leaving wrote.
        buildProfile();
        EXPECT_EQ(profile.getStatData()->signTimes, 5) << way;
        EXPECT_EQ(profile.getStatData()->totalBuyGrenades, 1) << way;
    }
}

TEST_F(SaveRecoveryTest, KillDuringAnySaveLeavesThePreviousSaveReadableAndComplete) {
    using Counter = DailyCycle::Counter;
    // Two complete states; the child writes them in turn, forever, and is killed somewhere in a write.
    DataCenter& profile = buildProfile();
    const int kGold[] = {1111, 2222};
    // Even turns give gold 1111, 777 kills and 40 sign-ins; odd turns give 2222, 778 and 41. A
    // value outside its pair would reveal a mixed or torn write.
    auto setState = [&profile, &kGold](int turn) {
        profile.getHeroData().gold.encode(kGold[turn % 2]);
        profile.getUserData()->setLevelStar(2, turn % 2 + 1);
        profile.getDailyCycle().setCounter(Counter::TotalKillNum, 777 + turn % 2);
        profile.getDailyCycle().getMissionRewardsGot(1)[2] = turn % 2;
        profile.getStatData()->signTimes = 40 + turn % 2;
    };
    // The files are written one after another, so a kill can leave them from different turns. That
    // is why the checks below accept either value for each file and don't compare files with each
    // other.
    auto saveAll = [&profile] {
        profile.saveHeroData(true);  // Hero.plist, UserData.dat
        profile.saveStatisticsData();  // the reward flags, the store
        profile.getStatData()->saveData();
    };
    // The child never changes these two entries, so they must be intact after every kill.
    profile.getUserData()->setLevelStar(1, 3);
    profile.getDailyCycle().getMissionRewardsGot(1)[1] = 1;
    // One complete save comes before the first fork, so that even the earliest kill has a previous
    // save to fall back on.
    setState(0);
    saveAll();

    // The delay grows from 300 microseconds in round 0 to 300 + 23 * 370 = 8810 in round 23.
    for (int round = 0; round < 24; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child loops until it is killed. It must never leave this block, or it would go on
        // running the test as a second copy.
        if (child == 0) {
            for (int turn = 1;; ++turn) {
                setState(turn);
                saveAll();
            }
        }
        // Each round kills a little later, so the kills fall at different points of the writes.
        std::this_thread::sleep_for(std::chrono::microseconds(300 + round * 370));
        // SIGKILL can't be caught, so the child gets no chance to finish a write or tidy up.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing writes to the folder while it is being
        // checked.
        waitpid(child, &status, 0);

        // The checks load fresh objects from disk. The parent's own profile is no evidence,
        // because the child changed its separate copy of the memory.
        HeroData read;
        ASSERT_TRUE(PlistWriter::read(read, DataCenter::kHeroFile)) << "round " << round;
        EXPECT_TRUE(read.gold.value() == kGold[0] || read.gold.value() == kGold[1]) << read.gold.value();
        EXPECT_EQ(read.name, "UserName");
        EXPECT_EQ(read.armedGuns.at(1), 1);
        UserData stars("UserData.dat");
        ASSERT_TRUE(stars.loadData());
        EXPECT_EQ(stars.getLevelStars().at(1), 3);
        StatData statistics;
        ASSERT_TRUE(statistics.loadData());
        EXPECT_TRUE(statistics.signTimes == 40 || statistics.signTimes == 41) << statistics.signTimes;
        std::map<int, int> rewards;
        ASSERT_TRUE(PlistWriter::readStatisticsData(rewards, "DailyMissionRewards.plist"));
        EXPECT_EQ(rewards[1], 1);
        // The store is a singleton with values in memory, so it must be reloaded to see what the
        // child wrote.
        UserDefault::getInstance()->reload();
        int kills = UserDefault::getInstance()->getIntegerForKey("statisticsTotalKillNum");
        EXPECT_TRUE(kills == 777 || kills == 778) << kills;
        EXPECT_TRUE(FileUtils::getInstance()->getUnreadableSaves().empty());
    }
    buildProfile();  // the next launch clears what the kills left half-written
    for (const auto& entry : fs::directory_iterator(saves.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    EXPECT_TRUE(profile.getUnreadableSaves().empty());
    EXPECT_EQ(profile.getUserData()->getLevelStars().at(1), 3);
}

TEST_F(SaveRecoveryTest, FolderThatCannotBeSearchedNeverEndsTheGame) {
    TemporaryDirectory outer;
    fs::create_directories(outer.path() + "locked/saves");
    // The outer folder is opened to other users, so that the missing search right on "locked" is
    // the one obstacle the game meets.
    chmod(outer.path().c_str(), 0755);
    chmod((outer.path() + "locked").c_str(), 0600);  // readable, not searchable
    // This local string hides the fixture's folder of the same name; the test works in its own
    // folder.
    std::string saves = " --save-dir '" + outer.path() + "locked/saves'";
    std::optional<GameRun> run = runGameUnprivileged(kFewFrames + saves);
    std::optional<GameRun> show = runGameUnprivileged("profile show" + saves);
    // The rights are restored before anything can skip or fail, so that the temporary folder can
    // be cleaned up.
    chmod((outer.path() + "locked").c_str(), 0700);
    if (!run || !show) GTEST_SKIP() << "no unprivileged user who can run the game here (setpriv, user nobody)";
    EXPECT_EQ(run->status, 0) << run->errors;
    EXPECT_NE(run->errors.find("the game plays on without saving"), std::string::npos) << run->errors;
    // What the saves hold cannot be known, so there is no profile to show.
    EXPECT_EQ(show->status, 1) << show->errors;
    EXPECT_NE(show->errors.find("locked/saves/ cannot be read"), std::string::npos) << show->errors;
}

TEST_F(SaveRecoveryTest, StoreThatCannotBeReadIsKeptAsideNotOverwritten) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("statisticsTotalKillNum", 777);
    store->setBoolForKey("Music", false);
    ASSERT_TRUE(store->flush());
    // The content is read before the rights are taken away, to compare it with the file kept
    // aside.
    std::string stored = saves.read(UserDefault::fileName());
    // Renaming a file needs write permission on its folder, not on the file. The open folder lets
    // the other user move the store aside even though mode 0 keeps that user from reading it.
    chmod(saves.path().c_str(), 0777);
    chmod((saves.path() + UserDefault::fileName()).c_str(), 0);
    std::optional<GameRun> run = runGameUnprivileged(kFewFrames + std::string(" --save-dir '") + saves.path() + "'");
    if (!run) GTEST_SKIP() << "no unprivileged user who can run the game here (setpriv, user nobody)";
    EXPECT_EQ(run->status, 0) << run->errors;
    std::vector<std::string> aside = keptAside(saves.path(), UserDefault::fileName());
    ASSERT_EQ(aside.size(), 1u) << run->errors;
    EXPECT_EQ(saves.read(aside[0]), stored);
    EXPECT_NE(run->errors.find("kept aside"), std::string::npos) << run->errors;
}
