// The tables: the first byte picks a table file, the rest replaces it in a copy of the shipped data,
// and every table is loaded and cross-checked as validate-data does.
#include "FuzzSupport.h"
#include "data/DataValidator.h"
#include "data/ReadString.h"

namespace {
constexpr const char* kTables[] = {
    "data/Levels.xml",        "data/Guns.xml",          "data/Enemys.xml",      "data/Items.xml",
    "data/Hero.xml",          "data/i18n.xml",          "data/Keywords.xml",    "data/DailyMissions.xml",
    "data/Achievements.xml",  "data/StarRewards.xml",   "data/OnlineRewards.xml", "data/DailyRewards.xml",
    "data/Configs.xml",       "data/LuckyItems.xml",    "data/LuckyFalls.xml",  "data/1_1.xml",
    "data/x1_1.xml",          "data/userData.json",
};
constexpr size_t kTableCount = sizeof(kTables) / sizeof(kTables[0]);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::prepareEngine();
    fuzz::useScratchResources("data");
    const std::string table = kTables[data[0] % kTableCount];
    fuzz::writeScratchResource(table, fuzz::asString(data + 1, size - 1));
    ReadString::purge();
    DataValidator().validate();
    fuzz::restoreScratchResource(table);
    return 0;
}
