// The game's tables as the profile hands them out: checked lookups by id, texts and settings.
#include "profile/DataCenter.h"

#include <cstdio>
#include <set>
#include <type_traits>
#include <utility>

#include "data/ReadString.h"
#include "startup/AndroidInterface.h"

// Loads the static tables into one process-wide object and answers lookups from them. initGunData
// must run first: it fills the tables and connects the name filter and the text lookup to the host
// bridge. Most lookups then go through checkedRow, which answers a missing key with an empty
// record, so a caller gets a usable reference either way. Those references point into the tables,
// so they must not be kept across a reload, which replaces the tables.
DataCenter* DataCenter::getInstance() {
    static DataCenter instance;
    return &instance;
}

void DataCenter::initGunData() {
    // Starting from an empty set keeps the rows of an earlier load from mixing with the new ones.
    tables_ = GameTables();
    for (const std::string& fault : tables_.load()) std::fprintf(stderr, "hordefire: %s\n", fault.c_str());
    AndroidInterface* host = AndroidInterface::getInstance();
    host->setRenameRules(&nameFilter_);
    host->setTextLookup(&ReadString::text);
    // An accepted name is the hero's at once and on disk at once: a rename is rare and worth keeping.
    nameFilter_.setNameStore([this](const std::string& name) {
        changeName(name);
        saveHeroData(false);
    });
}

HeroStartValues DataCenter::loadHeroStartValues() const {
    HeroStartValues hero;
    HeroDataLoader loader(hero);
    if (!loader.getError().empty())
        std::fprintf(stderr, "hordefire: %s %s\n", loader.getPath().c_str(), loader.getError().c_str());
    return hero;
}

namespace {
// A row the code relies on is missing: say so once and carry on with an empty record.
template <class Key, class Record>
const Record& checkedRow(const std::map<Key, Record>& rows, const Key& key, const char* table) {
    auto found = rows.find(key);
    if (found != rows.end()) return found->second;
    static const Record empty{};
    // Each pair of key and record type has its own set. The table name is still part of the entry,
    // because achievements and daily missions share both types and the same id may be missing from
    // each.
    static std::set<std::pair<std::string, Key>> reported;
    if (reported.emplace(table, key).second) {
        if constexpr (std::is_same_v<Key, std::string>)
            std::fprintf(stderr, "hordefire: %s has no row \"%s\"\n", table, key.c_str());
        else
            std::fprintf(stderr, "hordefire: %s has no row %d\n", table, key);
    }
    return empty;
}
}  // namespace

const GunData& DataCenter::getGunData(int id) const { return checkedRow(tables_.guns, id, "data/Guns.xml"); }

const EnemyData& DataCenter::getEnemyDataById(int id) const {
    return checkedRow(tables_.enemies, id, "data/Enemys.xml");
}

const ItemData& DataCenter::getItemData(int id) const { return checkedRow(tables_.items, id, "data/Items.xml"); }

const LevelData& DataCenter::getLevelData(int season, int level) const {
    return checkedRow(tables_.levels, LevelData::keyOf(season, level), "data/Levels.xml");
}

const LevelData& DataCenter::getSurviveLevelData() const {
    return checkedRow(tables_.levels, LevelData::kSurviveLevelKey, "data/Levels.xml");
}

bool DataCenter::loadWaveData(const std::string& path, WaveTable& waves) const {
    WaveDataLoader loader(waves, path);
    if (loader.getError().empty()) return true;
    std::fprintf(stderr, "hordefire: %s %s\n", path.c_str(), loader.getError().c_str());
    return false;
}

const DailyMissionData& DataCenter::missionRow(int kind, int id) const {
    // Every kind other than 2 is looked up among the daily missions.
    if (kind == kAchievementKind) return checkedRow(tables_.achievements, id, "data/Achievements.xml");
    return checkedRow(tables_.dailyMissions, id, "data/DailyMissions.xml");
}

std::string DataCenter::getText(const std::string& key) const {
    auto found = tables_.i18n.find(key);
    if (found == tables_.i18n.end()) return std::string();
    // Any language but 1 reads English, including the 0 that getCurrLanguage treats as undecided.
    return language_ == 1 ? found->second.zh : found->second.en;
}

float DataCenter::getConfigFloat(const std::string& key) const {
    return checkedRow(tables_.configs, key, "data/Configs.xml");
}

int DataCenter::getConfigInt(const std::string& key) const { return static_cast<int>(getConfigFloat(key)); }
