/*
 * Fills the static tables one after another and gathers a line for each failure. Each loader is a
 * temporary that reads its file in its constructor, so noteFault can ask it for an error at once,
 * and the rows remain in the GameTables members when the loader is gone.
 */
#include "data/GameTables.h"

#include "data/ConfigDataLoader.h"
#include "data/KeywordDataLoader.h"

namespace {
void noteFault(const DataLoader& loader, std::vector<std::string>& faults) {
    if (!loader.getError().empty()) faults.push_back(loader.getPath() + " " + loader.getError());
}
}  // namespace

// Call it on a fresh GameTables: the keyword loader appends without clearing, so a second load
// would list the words twice.
std::vector<std::string> GameTables::load() {
    std::vector<std::string> faults;
    noteFault(I18NLoader(i18n), faults);
    noteFault(KeywordDataLoader(keywords), faults);
    noteFault(GunDataLoader(guns, gunsByType), faults);
    noteFault(EnemyDataLoader(enemies), faults);
    noteFault(LevelDataLoader(levels), faults);
    noteFault(ItemDataLoader(items), faults);
    // Missions and achievements share one row type and loader; only the path and the target map
    // differ.
    noteFault(DailyMissionDataLoader(dailyMissions, "data/DailyMissions.xml"), faults);
    noteFault(DailyMissionDataLoader(achievements, "data/Achievements.xml"), faults);
    noteFault(StarRewardsDataLoader(starRewards), faults);
    noteFault(OnlineRewardDataLoader(onlineRewards), faults);
    noteFault(DailyRewardDataLoader(dailyRewards), faults);
    noteFault(ConfigDataLoader(configs), faults);
    noteFault(LuckyItemDataLoader(luckyItems), faults);
    noteFault(LuckyFallDataLoader(luckyFalls), faults);
    return faults;
}
