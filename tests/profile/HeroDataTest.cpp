/*
 * Checks the hero record in memory, without files or singletons: how total experience splits into
 * level, progress and need, what a new record holds, and how rounds in the clips go back to the
 * stock.
 */
#include <gtest/gtest.h>

#include "profile/HeroData.h"

TEST(ExpToLevelTest, Thresholds) {
    struct Case {
        int exp, level, levelExp, levelExpNeed;
    };
    // The needs add up to the thresholds: 60 + 995 = 1055 opens level 3, so 1054 is still level 2
    // with 994 gained. From 2098475775 on, level 99 is full and progress equals need.
    const Case kCases[] = {
        {0, 1, 0, 60},
        {59, 1, 59, 60},
        {60, 2, 0, 995},
        {1054, 2, 994, 995},
        {1055, 3, 0, 3040},
        {4095, 4, 0, 6705},
        {10800, 5, 0, 12500},
        {2098475774, 99, 82936479, 82936480},  // the last step of level 99
        {2098475775, 99, 85470225, 85470225},
        {2147483647, 99, 85470225, 85470225},
    };
    for (const Case& c : kCases) {
        int level = 0, levelExp = 0, levelExpNeed = 0;
        expToLevel(c.exp, &level, &levelExp, &levelExpNeed);
        EXPECT_EQ(level, c.level) << c.exp;
        EXPECT_EQ(levelExp, c.levelExp) << c.exp;
        EXPECT_EQ(levelExpNeed, c.levelExpNeed) << c.exp;
    }
}

TEST(HeroDataTest, NewRecordHasTheStartValues) {
    HeroData hero;
    EXPECT_EQ(hero.armedGuns, (std::map<int, int>{{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
    EXPECT_EQ(hero.guns, (std::map<int, int>{{1, 1}}));
    EXPECT_EQ(hero.rank, 1);
    EXPECT_EQ(hero.rankExpNeed, 60);
    EXPECT_EQ(hero.surviveRank, -1);
    EXPECT_EQ(hero.gold.value(), 0);
    EXPECT_FALSE(hero.hasUnlimitedAmmo());
    hero.packs[4] = 1;
    EXPECT_TRUE(hero.hasUnlimitedAmmo());
}

TEST(HeroDataTest, RestoreClipsReturnsMagazinesOfOwnedGunsOnly) {
    HeroData hero;
    hero.guns = {{20, 70}, {21, 0}};
    hero.inGameClips = {{20, 12}, {21, 0}, {22, 30}};  // gun 22 was a trial gun, not owned
    hero.restoreClips();
    // Gun 20 has 70 in stock and 12 in the clip, which makes 82. Gun 22 gets no entry, and its
    // clip keeps the 30 rounds.
    EXPECT_EQ(hero.guns, (std::map<int, int>{{20, 82}, {21, 0}}));
    EXPECT_EQ(hero.inGameClips[20], 0);
    EXPECT_EQ(hero.inGameClips[22], 30);
}
