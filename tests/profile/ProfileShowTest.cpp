#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "ProfileFixture.h"

namespace {

// Every file of the directory with its bytes, to prove a run changed nothing.
std::map<std::string, std::string> snapshot(const std::string& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

std::string runProfileShow(const std::string& saveDir) {
    std::string command = std::string(HORDEFIRE_BINARY) + " profile show --save-dir '" + saveDir + "' 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t read;
        while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
        pclose(pipe);
    }
    return output;
}

class ProfileShowTest : public ProfileFixture {
protected:
    rapidjson::Document show() {
        rapidjson::Document json;
        std::string output = runProfileShow(saves.path());
        json.Parse(output.c_str());
        EXPECT_TRUE(json.IsObject()) << output;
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
    profile.getUserFirstEnterData()->setCurGateFirstPass(0);
    profile.getUserFirstEnterData()->setCurGateFirstPass(9);
    profile.getDailyCycle().addCounter(DailyCycle::Counter::TodayKillNum, 40);
    profile.getStatData()->signTimes = 6;
    profile.getStatData()->saveData();
    profile.setBackgroundMusicEnabled(false);
    profile.enterBg();
    ASSERT_TRUE(profile.saveHeroData(true));
    const auto before = snapshot(saves.path());

    rapidjson::Document json = show();  // run "today", the next day
    ASSERT_TRUE(json.IsObject());
    EXPECT_EQ(json["gold"].GetInt(), 31337);
    EXPECT_EQ(json["season"].GetInt(), 3);
    EXPECT_EQ(json["items"]["4"].GetInt(), 1);  // the saved count wins over the launch top-up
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

TEST_F(ProfileShowTest, UnreadableHeroFileIsReportedButLeftWhereItIs) {
    saves.write("Hero.plist", "not a property list");
    rapidjson::Document json = show();
    ASSERT_TRUE(json.IsObject());
    EXPECT_EQ(json["gold"].GetInt(), 0);  // the record's own start values, as the game would go on
    EXPECT_EQ(saves.read("Hero.plist"), "not a property list");
    EXPECT_EQ(snapshot(saves.path()).size(), 1u);
}
