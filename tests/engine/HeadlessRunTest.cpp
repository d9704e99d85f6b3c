/*
 * Runs the built program through the shell and judges it by its exit code alone, throwing its
 * output away.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "engine/TemporaryDirectory.h"

namespace {

int runBinary(const std::string& arguments) {
    std::string command = std::string(HORDEFIRE_BINARY) + " " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // The wait status is not the exit code itself; a run that did not exit normally becomes -1,
    // which matches neither expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessRun, RunsTheAskedNumberOfFramesAndExitsCleanly) {
    TemporaryDirectory saves;  // of its own: other builds' test runs may share the machine
    EXPECT_EQ(runBinary("--headless --frames 600 --seed 7 --save-dir " + saves.path()), 0);
}

TEST(HeadlessRun, BadValueEndsWithExitCode2) {
    EXPECT_EQ(runBinary("--frames -3"), 2);
}

}  // namespace
