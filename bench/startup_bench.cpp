// Start-up timing: how long the game takes to get its data in before the first scene.
// Prints one `FIGURE <name> <value>` line per figure. Each section is one entry of kSections.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "profile/DataCenter.h"
#include "data/ReadString.h"
#include "engine/FileUtils.h"

namespace {
constexpr int kRuns = 15;

struct Section {
    const char* figure;    // printed as FIGURE <figure> <median ms>
    double budgetMilliseconds;  // the target on one core; its share is printed as <figure>_budget_pct
    std::function<void()> run;
};

// Every table read at start-up, and the string file the first scene reads.
void loadEveryTable() {
    DataCenter::getInstance()->initGunData();
    ReadString::purge();
    ReadString::getInstance();
}

// A long-played profile in the scratch directory: every gun, every level starred and cleared,
// statistics for every level, claimed rewards, the store filled.
void writeFullSave() {
    DataCenter* profile = DataCenter::getInstance();
    profile->initData();
    HeroData& hero = profile->getHeroData();
    hero.gold.encode(987654);
    hero.diamond.encode(4321);
    hero.totalExp.encode(1234567);
    hero.isBoughtSlot4 = hero.isBoughtSlot5 = 1;
    for (const auto& [gunId, gun] : profile->getGunTable()) hero.guns[gunId] = gun.buyClipNum;
    for (int slot = 2; slot <= 5; ++slot) hero.armedGuns[slot] = std::next(profile->getGunTable().begin(), slot)->first;
    for (const auto& [itemId, item] : profile->getItemTable()) hero.items[itemId] = 25;
    hero.packs[4] = 1;
    UserData* userData = profile->getUserData();
    StatData* stat = profile->getStatData();
    for (int level = 1; level <= 48; ++level) {
        userData->setLevelStar(level, 3);
        profile->getUserFirstEnterData()->setCurGateFirstPass(level - 1);
        stat->updateLevelPlayTime(1, level, 100.0f + level);
        stat->addLevelPlayTime(level);
        stat->addItemUse(1, level);
        stat->addItemUse(3, level);
        stat->addItemUse(4, level);
    }
    for (int season = 1; season <= 6; ++season)
        for (int stars : {8, 16, 24}) userData->setStarRewardGot(season, stars);
    userData->addGunPiece(22, 17);
    userData->addGunPiece(61, 23);
    for (int id = 1; id <= 5; ++id) userData->setOnlineRewardGot(id);
    for (const auto& [id, mission] : profile->getAchievements()) profile->getDailyCycle().getMissionRewardsGot(2)[id] = 1;
    for (const auto& [id, mission] : profile->getDailyMissions()) profile->getDailyCycle().getMissionRewardsGot(1)[id] = 1;
    profile->saveHeroData(true);
    stat->saveData();
    profile->enterBg();
}

// The whole start-up build of the profile: tables, every save file, the store.
void initDataWithFullSave() {
    static const bool prepared = (writeFullSave(), true);
    (void)prepared;
    DataCenter::getInstance()->initData();
    if (DataCenter::getInstance()->getGold() != 987654) std::fprintf(stderr, "startup_bench: the full save was not read\n");
}

const std::vector<Section> kSections = {
    {"table_load_ms", 30.0, loadEveryTable},
    {"init_data_ms", 50.0, initDataWithFullSave},
};

double medianMilliseconds(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::string res = argc > 1 ? argv[1] : bench::builtResources();
    FileUtils::getInstance()->setSearchPaths({res});
    // A directory of its own: two runs at once must not share saves.
    bench::ScratchDirectory scratch;
    if (scratch.path().empty()) return 1;
    FileUtils::getInstance()->setWritablePath(scratch.path() + "/");
    if (!ReadString::getInstance()) {
        std::fprintf(stderr, "startup_bench: no texts under %s (usage: startup_bench [RES_DIR])\n", res.c_str());
        return 1;
    }
    for (const Section& section : kSections) {
        double milliseconds = medianMilliseconds(section.run);
        std::printf("FIGURE %s %.3f\n", section.figure, milliseconds);
        std::string share = section.figure;
        share = share.substr(0, share.rfind("_ms")) + "_budget_pct";
        std::printf("FIGURE %s %.1f\n", share.c_str(), 100.0 * milliseconds / section.budgetMilliseconds);
    }
    return 0;
}
