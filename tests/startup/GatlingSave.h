/*
 * Prepares a save directory whose player owns one particular gun with a known stock of rounds, and
 * reads that stock back later. Tests call prepareGatlingSave() before they start the game on the
 * directory and savedRounds() after it has ended, so the difference is what the run used up.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "profile/DataCenter.h"
#include "profile/HeroData.h"
#include "profile/ProfileReport.h"

inline constexpr int kGatling = 69;
inline constexpr int kGatlingRounds = 400;

// A save whose player owns the Golden Gatling with its 400 rounds, armed beside the pistol.
inline void prepareGatlingSave(const std::string& saveDir) {
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({HORDEFIRE_TEST_RES_DIR});
    files->setWritablePath(saveDir);
    UserDefault::getInstance()->reload();
    DataCenter* profile = DataCenter::getInstance();
    profile->getHeroData() = HeroData();
    profile->initData();
    profile->giveItemByReward(10, 1);
    ASSERT_TRUE(profile->isOwnGun(kGatling));
    ASSERT_TRUE(profile->isArmedGun(kGatling) || profile->armGun(kGatling));
    // Marks the hero as changed before saving; the flush after it writes out what UserDefault
    // still holds.
    profile->heroChanged = true;
    ASSERT_TRUE(profile->saveHeroData(true));
    UserDefault::getInstance()->flush();
    files->setSearchPaths({});
}

// The rounds of a gun in the saved stock, read from `profile show`'s JSON.
inline int savedRounds(const std::string& saveDir, int gunId) {
    FileUtils::getInstance()->setResourceRoot(HORDEFIRE_TEST_RES_DIR);
    std::string json = ProfileReport::show(saveDir).json;
    FileUtils::getInstance()->setSearchPaths({});
    size_t guns = json.find("\"guns\":{");
    if (guns == std::string::npos) return -1;
    // The key includes both quotes and the colon, so 69 is not found inside 169. In
    // {\"guns\":{\"1\":0,\"69\":400}} stoi starts right after the colon and stops at the brace,
    // giving 400. A match beyond the closing brace belongs to another object and counts as not
    // found, -1.
    std::string key = '"' + std::to_string(gunId);
    key += "\":";
    size_t at = json.find(key, guns);
    if (at == std::string::npos || at > json.find('}', guns)) return -1;
    return std::stoi(json.substr(at + key.size()));
}

