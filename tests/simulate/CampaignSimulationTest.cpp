// The campaign simulator played for real on the first season: the game binary, its own battles
// through the result screen, a scratch save. Heavy (eight battles): label "simulate".
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/TemporaryDirectory.h"

namespace {

// Collects the command's whole standard output. status receives the raw value of pclose, which is
// 0 only for a normal exit with code 0, or -1 if the command could not be started.
std::string runCommand(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    char buffer[4096];
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    // Comes after the loop has read to the end: closing the pipe earlier could cut off a command
    // that is still writing.
    status = pclose(pipe);
    return output;
}

// A file that cannot be opened gives an empty list, so a report that was not written shows up as a
// wrong line count.
std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> result;
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

}  // namespace

// The command ends in 2>&1, so error messages land in summary too and are printed when a check
// fails.
TEST(CampaignSimulation, FirstSeasonIsWonAndReported) {
    TemporaryDirectory out;
    int status = 0;
    const std::string summary =
        runCommand(std::string(HORDEFIRE_BINARY) + " simulate-campaign --seasons 1 --seed 1 --res " +
                       HORDEFIRE_TEST_RES_DIR + " --out " + out.path() + " 2>&1",
                   status);
    EXPECT_EQ(status, 0) << summary;
    EXPECT_NE(summary.find("campaign seed 1 runs 1: won 8/8"), std::string::npos) << summary;

    const std::vector<std::string> csv = lines(out.path() + "campaign.csv");
    // Must be an ASSERT: the loop below indexes rows 1 to 8 and would read past the end of a
    // shorter file.
    ASSERT_EQ(csv.size(), 9u) << "a header and one row per level";
    // Row 0 is the header, so the row index is also the level number.
    for (int level = 1; level <= 8; ++level) {
        const std::string& row = csv[level];
        std::istringstream fields(row);
        std::string run, mode, season, number, tries, outcome;
        // The run column is read just to step past it. For level 3 the next three columns must
        // join to "1,1,3": mode, season and level.
        std::getline(fields, run, ',');
        std::getline(fields, mode, ',');
        std::getline(fields, season, ',');
        std::getline(fields, number, ',');
        std::getline(fields, tries, ',');
        std::getline(fields, outcome, ',');
        EXPECT_EQ(mode + "," + season + "," + number, "1,1," + std::to_string(level)) << row;
        EXPECT_EQ(outcome, "won") << row;
        // A won level needs at least one try, and the test accepts no more than three.
        EXPECT_GE(std::stoi(tries), 1) << row;
        EXPECT_LE(std::stoi(tries), 3) << row;
    }
    EXPECT_EQ(lines(out.path() + "campaign.md").size(), 10u);
    std::ifstream png(out.path() + "campaign.png", std::ios::binary);
    // Zeroed first, so a missing or short file compares unequal instead of leaving the bytes
    // undefined.
    char signature[8] = {};
    png.read(signature, sizeof signature);
    // A PNG file starts with the byte 0x89 followed by the letters "PNG", hence the offset of 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// Starts from a saved profile whose campaign is finished, so survive mode is played without the
// eight battles before it and the table holds a single row.
TEST(CampaignSimulation, SurviveFromAFinishedCampaignMeetsItsBoss) {
    TemporaryDirectory out;
    int status = 0;
    const std::string summary =
        runCommand(std::string(HORDEFIRE_BINARY) + " simulate-campaign --mode 3 --seed 1 --start-profile " +
                       HORDEFIRE_FINISHED_CAMPAIGN + " --res " + HORDEFIRE_TEST_RES_DIR + " --out " + out.path() +
                       " 2>&1",
                   status);
    EXPECT_EQ(status, 0) << summary;
    EXPECT_NE(summary.find("survive seed 1 runs 1: first boss met in 1/1"), std::string::npos) << summary;
    const std::vector<std::string> csv = lines(out.path() + "campaign.csv");
    ASSERT_EQ(csv.size(), 2u) << "no campaign before it: a header and the survive battle";
    // rfind with position 0 tests for a prefix: the row must begin with run 1 and mode 3.
    EXPECT_EQ(csv[1].rfind("1,3,", 0), 0u) << csv[1];
}
