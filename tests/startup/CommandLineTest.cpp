/*
 * Checks how CommandLine::parse turns a list of arguments into options, or into an error text when
 * it refuses them. The accepting tests assert the result before reading its fields, and print the
 * error if there is no result. The refusing test runs a table of argument lists and checks the
 * form of the message as well as the refusal.
 */
#include <gtest/gtest.h>

#include "startup/CommandLine.h"

TEST(CommandLine, ParsesKnownOptions) {
    std::string error;
    // The value after --seed may start with a minus sign and is still read as a number, not as
    // another option; --frames refuses a negative one, as the table of bad input shows.
    auto parsed = CommandLine::parse({"--headless", "--frames", "600", "--seed", "-3", "--res", "r"}, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_TRUE(parsed->headless);
    EXPECT_EQ(*parsed->frames, 600);
    EXPECT_EQ(*parsed->seed, -3);
    EXPECT_EQ(parsed->resDir, "r");
}

TEST(CommandLine, RejectsBadInput) {
    // Each list breaks one rule: an unknown option, a missing, empty or malformed value, a number
    // out of range, or options that do not go together. For example, --battle needs exactly three
    // numbers, so both \"1,1\" and \"1,1,1,1\" are refused.
    const std::vector<std::vector<std::string>> bad = {
        {"--no-such-option"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"}, {"--seed", "1x"}, {"profile"},
        {"--battle", "4,1,1"}, {"--battle", "1,7,1"}, {"--battle", "1,1,9"}, {"--battle", "1,1"},
        {"--battle", "1,1,1,1"}, {"--battle", "1,,1"}, {"--battle", "a,1,1"}, {"--scene", ""},
        {"--services", "ftp://host/"}, {"--services", "http://"}, {"--window-size", "800"},
        {"--window-size", "80x480"}, {"--window-size", "800x480x2"}, {"--record"}, {"--replay", ""},
        {"--headless"}, {"--headless", "--battle", "1,1,1", "--summary"}, {"--record", "a", "--replay", "a"},
        {"--mode", "4"}, {"--runs", "0"}, {"--seasons", "7"}, {"--out", ""}};
    // A refusal must come with a message that is not empty and fits on one line.
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, ParsesBattleChoiceAutoplayAndSummary) {
    std::string error;
    auto parsed = CommandLine::parse({"--battle", "5,2,8", "--autoplay", "--summary"}, error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_TRUE(parsed->battle);
    EXPECT_EQ(parsed->battle->mode, 5);
    EXPECT_EQ(parsed->battle->season, 2);
    EXPECT_EQ(parsed->battle->level, 8);
    EXPECT_TRUE(parsed->autoplay);
    EXPECT_TRUE(parsed->summary);
    // An empty argument list is valid too; it leaves the battle unset and both switches off.
    auto plain = CommandLine::parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->battle);
    EXPECT_FALSE(plain->autoplay);
    EXPECT_FALSE(plain->summary);
}

TEST(CommandLine, ParsesSceneServicesAndWindowSize) {
    std::string error;
    auto parsed = CommandLine::parse(
        {"--scene", "MainScene", "--services", "http://127.0.0.1:9/", "--window-size", "1024x768"}, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->sceneName, "MainScene");
    EXPECT_EQ(parsed->servicesUrl, "http://127.0.0.1:9/");
    ASSERT_TRUE(parsed->windowSize);
    EXPECT_EQ(parsed->windowSize->first, 1024);
    EXPECT_EQ(parsed->windowSize->second, 768);
}

TEST(CommandLine, ParsesSimulateCampaign) {
    std::string error;
    auto parsed = CommandLine::parse(
        {"simulate-campaign", "--seed", "2", "--mode", "2", "--runs", "3", "--seasons", "1", "--out", "o"}, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->command, CommandLine::Command::SimulateCampaign);
    EXPECT_EQ(*parsed->seed, 2);
    EXPECT_EQ(parsed->simulateMode, 2);
    EXPECT_EQ(parsed->runs, 3);
    EXPECT_EQ(parsed->seasons, 1);
    EXPECT_EQ(parsed->outDir, "o");
}

TEST(CommandLine, AHeadlessGameNeedsSomethingThatEndsIt) {
    // A bare --headless is refused in RejectsBadInput; here one further option, such as a frame
    // count, autoplay or a replay, makes it acceptable. The last two lists have no --headless, so
    // they need no such option.
    const std::vector<std::vector<std::string>> ending = {
        {"--headless", "--frames", "10"}, {"--headless", "--autoplay"}, {"--headless", "--replay", "r.txt"},
        {"--headless", "--battle", "5,1,1"},
        {"--record", "r.txt", "--verbose"}, {"validate-data"}};
    for (const auto& args : ending) {
        std::string error;
        EXPECT_TRUE(CommandLine::parse(args, error)) << args[0] << " " << args.back() << ": " << error;
    }
}
