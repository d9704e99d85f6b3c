/*
 * Runs the built game binary as a child process for one battle at a time and checks the JSON
 * summary it prints. Each test picks mode, level and seed through command-line arguments, then
 * reads single values from the captured line. The first test also loads the wave table in its own
 * process, to learn how many kills a full win needs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "profile/DataCenter.h"
#include "engine/FileUtils.h"
#include "engine/TemporaryDirectory.h"

namespace {

// The summary line of a headless battle of the game binary, with its own save directory.
std::string runBattle(const std::string& arguments) {
    TemporaryDirectory saves;
    // The paths are quoted to stay single shell words, while the arguments stay bare so the shell
    // splits them into options.
    std::string command = std::string(HORDEFIRE_BINARY) + " --headless --summary --res '" + HORDEFIRE_TEST_RES_DIR +
                          "' --save-dir '" + saves.path() + "' " + arguments + " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    // The last match wins, so output before the summary is cut off. Without a match the whole
    // output comes back and shows up in the failure message.
    size_t start = output.rfind("{\"mode\"");
    return start == std::string::npos ? output : output.substr(start);
}

// The number after "key": in the line.
double field(const std::string& line, const std::string& key) {
    size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return -1;
    // The 3 skips two quotes and the colon. A missing key gives -1, but a value that is not a
    // number makes stod throw.
    return std::stod(line.substr(at + key.size() + 3));
}

std::string outcome(const std::string& line) {
    size_t at = line.find("\"outcome\":\"");
    if (at == std::string::npos) return "<none>";
    size_t start = at + 11;
    return line.substr(start, line.find('"', start) - start);
}

int levelEnemyTotal(int season, int level) {
    // The shared file lookup must point at the test resources before anything loads, and is
    // emptied again afterwards.
    FileUtils::getInstance()->setSearchPaths({HORDEFIRE_TEST_RES_DIR});
    DataCenter* data = DataCenter::getInstance();
    data->initGunData();
    WaveTable waves;
    data->loadWaveData(data->getLevelData(season, level).rules, waves);
    int total = 0;
    for (const auto& [wave, entries] : waves)
        for (const WaveData& entry : entries) total += entry.num;
    FileUtils::getInstance()->setSearchPaths({});
    return total;
}

TEST(BattleRun, AutopilotWinsTheFirstLevelKillingEveryEnemy) {
    std::string line = runBattle("--battle 1,1,1 --autoplay --seed 1");
    EXPECT_EQ(outcome(line), "win") << line;
    int total = levelEnemyTotal(1, 1);
    // An empty table would let a run without kills pass the next check.
    ASSERT_GT(total, 0);
    EXPECT_EQ(field(line, "kills"), total) << line;
    EXPECT_EQ(field(line, "progress"), 100) << line;
    EXPECT_GT(field(line, "shots"), 0) << line;
    EXPECT_EQ(field(line, "missingFrames"), 0) << line;
    // The run ends on the result, which booked the win.
    EXPECT_GE(field(line, "stars"), 1) << line;
    // A boolean and strings cannot go through field, so their text is searched for.
    EXPECT_NE(line.find("\"firstClear\":true"), std::string::npos) << line;
    EXPECT_NE(line.find("\"campaignProgress\":\"1-2\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"expertProgress\":\"1-1\""), std::string::npos) << line;
}

TEST(BattleRun, TDModeEndsWhenItsClockRunsOut) {
    std::string line = runBattle("--battle 5,1,1 --seed 2");
    EXPECT_EQ(outcome(line), "end") << line;
    EXPECT_GE(field(line, "clock"), 120) << line;
    EXPECT_LT(field(line, "clock"), 121.5) << line;
}

TEST(BattleRun, SurviveIsLostWhenTheStandingHeroDies) {
    // Without the frame limit, a hero who survived would keep the run from ending.
    std::string line = runBattle("--battle 3,1,1 --seed 3 --frames 36000");
    EXPECT_EQ(outcome(line), "lose") << line;
    EXPECT_EQ(field(line, "heroHp"), 0) << line;
    EXPECT_EQ(field(line, "shots"), 0) << line;  // nobody pulled the trigger
}

TEST(BattleRun, AFrameLimitLeavesTheBattleRunning) {
    std::string line = runBattle("--battle 2,1,2 --frames 120");
    EXPECT_EQ(outcome(line), "running") << line;
    EXPECT_EQ(field(line, "mode"), 2) << line;
    EXPECT_EQ(field(line, "level"), 2) << line;
}

}  // namespace
