/*
 * Starts the built game as `profile show` through a shell and checks its exit status, the JSON on
 * stdout and the messages on stderr. Saves are prepared inside the test process with the fixture's
 * profile singleton, and the child process then reads the same folder, so whatever a test expects
 * to see must be on disk before the run. Comparing the folder before and after shows that the
 * command left the player's files alone.
 */
#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <sys/wait.h>

#include "ProfileFixture.h"
#include "engine/ResourceDecoder.h"
#include "startup/BuildSettings.h"

namespace {

// Every file of the directory with its bytes, to prove a run changed nothing.
std::map<std::string, std::string> snapshot(const std::string& directory) {
    // The path is the key and the bytes are the value, so comparing two snapshots catches added,
    // removed and changed files alike.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The status stays -1 when the command could not be started or was ended by a signal, which keeps
// those cases apart from a real exit code.
struct ShowRun {
    int status = -1;
    std::string output;  // stdout
    std::string errors;  // stderr
};

// Runs `hordefire profile show` with the given arguments, in `directory` when one is given.
ShowRun runProfileShow(const std::string& arguments, const std::string& directory = "") {
    // popen() hands over stdout alone, so stderr goes to a file in this folder. The folder has to
    // live until that file is read at the end.
    TemporaryDirectory capture;
    std::string command = (directory.empty() ? "" : "cd '" + directory + "' && ") + std::string(HORDEFIRE_BINARY) +
                          " profile show " + arguments + " 2>'" + capture.path() + "errors'";
    ShowRun run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t read;
        while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, read);
        // pclose() waits for the child and returns a wait status, not the exit code, so it has to
        // be unpacked. The pipe is read to its end first, otherwise a child with more output could
        // fail while writing.
        int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    run.errors = capture.read("errors");
    return run;
}

class ProfileShowTest : public ProfileFixture {
protected:
    rapidjson::Document show() {
        rapidjson::Document json;
        ShowRun run = runProfileShow("--save-dir '" + saves.path() + "'");
        json.Parse(run.output.c_str());
        // This has to be EXPECT, since ASSERT can't be used in a function that returns a value.
        // The tests therefore check IsObject() again before they index the document.
        EXPECT_TRUE(json.IsObject()) << run.output << run.errors;
        return json;
    }
};

}  // namespace

TEST_F(ProfileShowTest, EmptySaveDirectoryShowsANewPlayerAndStaysEmpty) {
    rapidjson::Document json = show();
    ASSERT_TRUE(json.IsObject());
    EXPECT_STREQ(json["name"].GetString(), "UserName");
    EXPECT_EQ(json["gold"].GetInt(), 800);
    EXPECT_EQ(json["diamond"].GetInt(), 30);
    EXPECT_EQ(json["armedGuns"]["1"].GetInt(), 1);
    EXPECT_EQ(json["armedGuns"]["6"].GetInt(), 0);
    EXPECT_EQ(json["items"]["4"].GetInt(), 3);  // the first day's top-up
    EXPECT_EQ(json["rank"].GetInt(), 1);
    EXPECT_EQ(json["currSlotId"].GetInt(), 1);
    EXPECT_TRUE(json["firstClears"].IsArray());
    EXPECT_EQ(json["firstClears"].Size(), 0u);
    for (const char* key : {"effect", "music", "vibrate", "notification"}) EXPECT_TRUE(json[key].GetBool()) << key;
    for (const char* key : {"season", "level", "expertSeason", "expertLevel", "totalExp", "isBoughtSlot4",
                            "isBoughtSlot5", "statisticsTodayKillNum", "statisticsTotalDeadTimes", "signTimes",
                            "maxGoldInGoldMode", "todayPlayTdModeTimes"})
        EXPECT_TRUE(json.HasMember(key)) << key;
    for (const char* key : {"guns", "packs", "levelStars", "starRewardsGot", "gunPieces", "onlineRewardsGot"})
        EXPECT_TRUE(json[key].IsObject()) << key;
    // Showing a new player must not create one: the folder may not hold even a preferences file
    // afterwards.
    EXPECT_TRUE(std::filesystem::is_empty(saves.path()));
}

TEST_F(ProfileShowTest, FullSaveIsShownAndNotTouched) {
    // Yesterday's profile: the daily reset would write if it ran on these files.
    setDate(2026, 12, 22, 21, 0);
    DataCenter& profile = buildProfile();
    profile.getHeroData().gold.encode(31337);
    profile.getHeroData().items[4] = 1;
    profile.updateProgress(3, 2);
    profile.getUserData()->setLevelStar(1, 3);
    profile.getUserData()->setLevelStar(2, 1);
    profile.getUserData()->addGunPiece(22, 5);
    // Gate 0 is a real entry and not a mark for "none": with gate 9 it makes two first clears, and
    // gate 9 stands at index 1.
    profile.getUserFirstEnterData()->setCurGateFirstPass(0);
    profile.getUserFirstEnterData()->setCurGateFirstPass(9);
    profile.getDailyCycle().addCounter(DailyCycle::Counter::TodayKillNum, 40);
    profile.getStatData()->signTimes = 6;
    profile.getStatData()->saveData();
    profile.setBackgroundMusicEnabled(false);
    profile.enterBg();
    ASSERT_TRUE(profile.saveHeroData(true));
    // The snapshot is taken after the last save, because the calls above write to this folder
    // themselves.
    const auto before = snapshot(saves.path());

    rapidjson::Document json = show();  // run "today", the next day
    ASSERT_TRUE(json.IsObject());
    EXPECT_EQ(json["gold"].GetInt(), 31337);
    EXPECT_EQ(json["season"].GetInt(), 3);
    EXPECT_EQ(json["items"]["4"].GetInt(), 3);  // the launch on a new day tops up the saved 1
    EXPECT_EQ(json["levelStars"]["1"].GetInt(), 3);
    EXPECT_EQ(json["levelStars"]["2"].GetInt(), 1);
    EXPECT_EQ(json["gunPieces"]["22"].GetInt(), 5);
    ASSERT_EQ(json["firstClears"].Size(), 2u);
    EXPECT_EQ(json["firstClears"][1].GetInt(), 9);
    EXPECT_EQ(json["signTimes"].GetInt(), 6);
    EXPECT_FALSE(json["music"].GetBool());
    EXPECT_EQ(json["statisticsTodayKillNum"].GetInt(), 0);  // a new day, as at start-up
    EXPECT_EQ(snapshot(saves.path()), before);
}

TEST_F(ProfileShowTest, UnreadableSaveIsAnErrorNamingItAndIsLeftWhereItIs) {
    for (const char* file : {"Hero.plist", "UserData.dat", "UserDefault.xml"}) {
        // A fresh folder per file means that just one save is damaged at a time, and the message
        // must name that one.
        TemporaryDirectory folder;
        folder.write(file, std::string("\x01\x02\x03", 3) + "not a save");
        // UserData.dat is read as far as it goes: three bytes are a save cut short.
        ShowRun run = runProfileShow("--save-dir '" + folder.path() + "'");
        EXPECT_EQ(run.status, 1) << file;
        // Nothing may reach stdout on failure, so a caller that parses it never gets a partial
        // profile.
        EXPECT_EQ(run.output, "") << file;
        EXPECT_NE(run.errors.find(folder.path() + file), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("hordefire-profile-"), std::string::npos) << run.errors;  // no scratch folder
        // One entry means that no copy was kept aside next to it. A launch of the game moves an
        // unreadable save away; showing the profile must leave it under its own name.
        EXPECT_EQ(snapshot(folder.path()).size(), 1u) << file;
        EXPECT_EQ(folder.read(file), std::string("\x01\x02\x03", 3) + "not a save");
    }
}

TEST_F(ProfileShowTest, RelativeSaveDirectoryIsTheSameDirectory) {
    DataCenter& profile = buildProfile();
    profile.getHeroData().gold.encode(4321);
    ASSERT_TRUE(profile.saveHeroData(true));
    // The path ends in a slash, so parent_path() merely strips that and gives the folder itself.
    // Its filename() is then the relative name, and its own parent is the directory to run in.
    std::filesystem::path folder = std::filesystem::path(saves.path()).parent_path();
    ShowRun run = runProfileShow("--save-dir '" + folder.filename().string() + "'", folder.parent_path().string());
    rapidjson::Document json;
    json.Parse(run.output.c_str());
    ASSERT_TRUE(json.IsObject()) << run.output << run.errors;
    EXPECT_EQ(json["gold"].GetInt(), 4321);
    EXPECT_EQ(run.status, 0);
}

TEST_F(ProfileShowTest, EncryptedResourcesAreReadThroughTheGamesDecoder) {
    TemporaryDirectory resources;
    ResourceDecoder* decoder = ResourceDecoder::getInstance();
    // The files are encoded with the key and sign from the build settings, the same pair the
    // command needs to decode them.
    decoder->setKeyAndSign(BuildSettings::kResourceKey, BuildSettings::kResourceSign);
    for (const auto& entry : std::filesystem::directory_iterator(std::string(HORDEFIRE_TEST_RES_DIR) + "/data")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string plain(std::istreambuf_iterator<char>(in), {});
        resources.write("data/" + entry.path().filename().string(), decoder->encode(plain));
    }
    // The decoder is shared by the whole test process, so the key set above must not stay behind
    // for later tests.
    decoder->setKeyAndSign("", "");
    ShowRun run = runProfileShow("--res '" + resources.path() + "' --save-dir '" + saves.path() + "'");
    rapidjson::Document json;
    json.Parse(run.output.c_str());
    ASSERT_TRUE(json.IsObject()) << run.output << run.errors;
    // Gold and hit points come from the resource tables, so the right numbers show that the
    // encoded files were decoded and parsed.
    EXPECT_EQ(json["gold"].GetInt(), 800);
    EXPECT_EQ(json["maxHp"].GetInt(), 600);
}
