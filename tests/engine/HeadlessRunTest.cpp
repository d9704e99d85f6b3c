#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

int runBinary(const std::string& arguments) {
    std::string command = std::string(HORDEFIRE_BINARY) + " " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessRun, RunsTheAskedNumberOfFramesAndExitsCleanly) {
    std::filesystem::path saves = std::filesystem::temp_directory_path() / "hordefire-headless-run";
    EXPECT_EQ(runBinary("--headless --frames 600 --seed 7 --save-dir " + saves.string()), 0);
    std::filesystem::remove_all(saves);
}

TEST(HeadlessRun, BadValueEndsWithExitCode2) {
    EXPECT_EQ(runBinary("--frames -3"), 2);
}

}  // namespace
