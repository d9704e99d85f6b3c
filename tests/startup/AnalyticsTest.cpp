/*
 * Checks what the analytics helpers write by reading the sink file back from a temporary save
 * folder and parsing its lines as JSON. The helpers and the clock are reached through static calls
 * or shared instances, so a test that sets simulated time or a state source has to undo it before
 * it ends. Quoting is also checked directly, without a file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <rapidjson/document.h>

#include "data/TempResources.h"
#include "engine/Clock.h"
#include "startup/AnalyticsSink.h"
#include "startup/BuildSettings.h"
#include "startup/TalkingDataHelper.h"
#include "startup/UmengHelper.h"

namespace {
// Gives the lines in the order they were reported, or an empty list if there is no file.
std::vector<std::string> analyticsLines(const TempResources& dirs) {
    std::ifstream in(dirs.saveDir() + "/" + AnalyticsSink::kFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Uses EXPECT because ASSERT returns without a value and cannot stand in a function that returns a
// document.
rapidjson::Document parsed(const std::string& line) {
    rapidjson::Document document;
    document.Parse(line.c_str());
    EXPECT_FALSE(document.HasParseError()) << line;
    return document;
}
}  // namespace

TEST(Analytics, EachReportIsOneJsonLineWithEventArgumentsAndTime) {
    TempResources dirs;
    Clock::getInstance()->useSimulatedTime(true);
    // A fixed time makes the "time" member below exact. The test switches back to real time at the
    // end, since later tests share the clock.
    Clock::getInstance()->setWallMilliseconds(1766448000000LL);
    UmengHelper::mobclickStart(BuildSettings::kAnalyticsKey, "desktop");
    // The name holds quotes, a line break and a backslash. If the break were written as it is,
    // this report would cover two lines and the count of 3 below would fail.
    UmengHelper::buy("buyGun_\"AK\"\n\\", 1, 300);
    UmengHelper::finishLevel(2, 3);
    std::vector<std::string> lines = analyticsLines(dirs);
    ASSERT_EQ(lines.size(), 3u);

    rapidjson::Document start = parsed(lines[0]);
    EXPECT_STREQ(start["event"].GetString(), "mobclickStart");
    EXPECT_STREQ(start["args"]["channel"].GetString(), "desktop");
    EXPECT_EQ(start["time"].GetInt64(), 1766448000000LL);
    EXPECT_EQ(lines[0].find(BuildSettings::kAnalyticsKey), std::string::npos);  // the key stays secret

    rapidjson::Document buy = parsed(lines[1]);
    EXPECT_STREQ(buy["args"]["item"].GetString(), "buyGun_\"AK\"\n\\");
    EXPECT_EQ(buy["args"]["amount"].GetInt(), 1);
    EXPECT_DOUBLE_EQ(buy["args"]["price"].GetDouble(), 300.0);

    // Arguments 2 and 3 are joined into "Level2-3".
    EXPECT_STREQ(parsed(lines[2])["args"]["level"].GetString(), "Level2-3");
    Clock::getInstance()->useSimulatedTime(false);
}

TEST(Analytics, QuotingEscapesControlsAndReplacesBrokenUtf8) {
    // The literal is split because "\x01b" would be read as one longer hexadecimal escape.
    EXPECT_EQ(AnalyticsSink::quote("a\x01" "b"), "\"a\\u0001b\"");
    EXPECT_EQ(AnalyticsSink::quote("\xe7\x8e\xa9"), "\"\xe7\x8e\xa9\"");  // a Chinese character stays
    // 0xff cannot occur in UTF-8, and 0xe7 opens a three-byte character that never comes. Each bad
    // byte is replaced by itself, which gives two replacement characters.
    EXPECT_EQ(AnalyticsSink::quote("x\xff\xe7"), "\"x\\ufffd\\ufffd\"");
    EXPECT_EQ(AnalyticsSink::line("e", {{"n", 2.5}}, 7), "{\"event\":\"e\",\"args\":{\"n\":2.5},\"time\":7}");
}

TEST(Analytics, MissionNamesFollowTheModeAndTheAccountIsMadeOnce) {
    TempResources dirs;
    TalkingDataHelper* helper = TalkingDataHelper::getInstance();
    TalkingDataHelper::PlayState state{1, 2, 5, 7};
    // The source captures state by reference, so the helper sees each change of mode below without
    // being told.
    helper->setStateSource([&] { return state; });
    EXPECT_EQ(helper->getLevelString(), "Level_2_5");
    state.mode = 2;
    EXPECT_EQ(helper->getLevelString(), "Expert_Level_2_5");
    state.mode = 3;
    EXPECT_EQ(helper->getLevelString(), "Mode_Survive");
    state.mode = 5;
    EXPECT_EQ(helper->getLevelString(), "Mode_TD");
    state.mode = 4;
    EXPECT_EQ(helper->getLevelString(), "Mode_TD");  // another mode keeps the last name

    helper->onLevelFailed("PauseQuit");
    helper->updateAccount();
    std::string account = helper->getAccount();
    EXPECT_FALSE(account.empty());
    // A second update must keep the account made by the first, yet it still writes a report: with
    // the failed level that makes the three lines counted below.
    helper->updateAccount();
    EXPECT_EQ(helper->getAccount(), account);
    // Has to happen before state goes out of scope, because the helper outlives this test and
    // would keep a dangling reference.
    helper->setStateSource(nullptr);

    std::vector<std::string> lines = analyticsLines(dirs);
    ASSERT_EQ(lines.size(), 3u);
    rapidjson::Document failed = parsed(lines[0]);
    EXPECT_STREQ(failed["args"]["mission"].GetString(), "Mode_TD");
    EXPECT_STREQ(failed["args"]["cause"].GetString(), "PauseQuit");
    // The 7 is the last member of the play state, reported as the account's level.
    EXPECT_EQ(parsed(lines[1])["args"]["level"].GetInt(), 7);
}

TEST(Analytics, AnUnwritableSinkIsIgnored) {
    TempResources dirs;
    // A directory where the sink file should be: the report cannot be appended.
    std::filesystem::path sink = std::filesystem::path(dirs.saveDir()) / AnalyticsSink::kFileName;
    std::filesystem::create_directories(sink);
    // The report must be dropped without an exception, and the checks below show that the
    // directory was neither replaced nor filled.
    UmengHelper::eventRecord("lost");
    EXPECT_TRUE(std::filesystem::is_directory(sink));
    EXPECT_TRUE(std::filesystem::is_empty(sink));
}
