#include <gtest/gtest.h>

#include <fcntl.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/FileUtils.h"
#include "engine/TemporaryDirectory.h"
#include "engine/UserDefault.h"
#include "profile/DataCenter.h"
#include "profile/HeroData.h"
#include "profile/ProfileReport.h"
#include "startup/ChildProcess.h"

namespace {

constexpr int kGatling = 69;
constexpr int kGatlingRounds = 400;

// A save whose player owns the Golden Gatling with its 400 rounds, armed beside the pistol.
void prepareGatlingSave(const std::string& saveDir) {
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
    profile->heroChanged = true;
    ASSERT_TRUE(profile->saveHeroData(true));
    UserDefault::getInstance()->flush();
    files->setSearchPaths({});
}

// The rounds of a gun in the saved stock, read from `profile show`'s JSON.
int savedRounds(const std::string& saveDir, int gunId) {
    FileUtils::getInstance()->setResourceRoot(HORDEFIRE_TEST_RES_DIR);
    std::string json = ProfileReport::show(saveDir);
    FileUtils::getInstance()->setSearchPaths({});
    size_t guns = json.find("\"guns\":{");
    if (guns == std::string::npos) return -1;
    std::string key = '"' + std::to_string(gunId);
    key += "\":";
    size_t at = json.find(key, guns);
    if (at == std::string::npos || at > json.find('}', guns)) return -1;
    return std::stoi(json.substr(at + key.size()));
}

TEST(OrderlyExit, ASignalEndsAHeadlessBattleAtOnceAndTheLoadedRoundsGoBackToTheStock) {
    struct Case {
        int signal;
        int status;
    };
    for (Case c : {Case{SIGTERM, 143}, Case{SIGINT, 130}}) {
        TemporaryDirectory saves;
        prepareGatlingSave(saves.path());
        ASSERT_EQ(savedRounds(saves.path(), kGatling), kGatlingRounds);
        // The hero stands still: nothing is fired, so every round must come back. He falls soon, and
        // the relive offer holds the battle open.
        ChildProcess game({HORDEFIRE_BINARY, "--headless", "--battle", "1,1,2", "--frames", "2000000000", "--res",
                           HORDEFIRE_TEST_RES_DIR, "--save-dir", saves.path()});
        ASSERT_TRUE(game.started());
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        ASSERT_TRUE(game.running()) << "the battle should still be going";
        game.signal(c.signal);
        EXPECT_EQ(game.wait(std::chrono::milliseconds(1000)), c.status) << "signal " << c.signal;
        EXPECT_EQ(savedRounds(saves.path(), kGatling), kGatlingRounds) << "signal " << c.signal;
    }
}

}  // namespace
