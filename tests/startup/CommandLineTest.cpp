#include <gtest/gtest.h>

#include "startup/CommandLine.h"

TEST(CommandLine, ParsesKnownOptions) {
    std::string error;
    auto parsed = CommandLine::parse({"--headless", "--frames", "600", "--seed", "-3", "--res", "r"}, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_TRUE(parsed->headless);
    EXPECT_EQ(*parsed->frames, 600);
    EXPECT_EQ(*parsed->seed, -3);
    EXPECT_EQ(parsed->resDir, "r");
}

TEST(CommandLine, RejectsBadInput) {
    const std::vector<std::vector<std::string>> bad = {
        {"--no-such-option"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"}, {"--seed", "1x"}, {"profile"}};
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}
