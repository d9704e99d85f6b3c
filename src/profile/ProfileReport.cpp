/*
 * Describes a whole profile as one flat JSON object, either for a DataCenter that is already built
 * or for a save folder loaded for the purpose. The second way works on the shared FileUtils,
 * UserDefault and DataCenter instances: it points them at the folder, turns writing off, runs the
 * normal start-up, takes the report and turns writing on again. The profile held in memory is
 * therefore replaced by the one from the folder, and the writable path stays on that folder
 * afterwards.
 */
#include "profile/ProfileReport.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "profile/DataCenter.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeKey(JsonWriter& json, const char* key) { json.Key(key); }

void writeInt(JsonWriter& json, const char* key, int value) {
    writeKey(json, key);
    json.Int(value);
}

void writeText(JsonWriter& json, const char* key, const std::string& value) {
    writeKey(json, key);
    // Passing the size keeps a zero byte inside a decoded name from ending the text early.
    json.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void writeBool(JsonWriter& json, const char* key, bool value) {
    writeKey(json, key);
    json.Bool(value);
}

// JSON keys must be strings, so the ids are converted: {2: 5, 10: 1} becomes {"2":5,"10":1}. The
// order is that of the numbers, not of their text.
void writeMap(JsonWriter& json, const char* key, const std::map<int, int>& map) {
    writeKey(json, key);
    json.StartObject();
    for (const auto& [entryKey, value] : map) {
        std::string name = std::to_string(entryKey);
        json.Key(name.c_str());
        json.Int(value);
    }
    json.EndObject();
}

// Writes into the object the caller has opened, as the other section writers do. All sections
// share that object, and the writer does not check for repeated keys, so a new key must differ
// from those of every section.
void writeHero(JsonWriter& json, const HeroData& hero) {
    writeInt(json, "id", hero.id);
    writeText(json, "name", hero.name);
    writeInt(json, "gold", hero.gold.value());
    writeInt(json, "diamond", hero.diamond.value());
    writeInt(json, "totalExp", hero.totalExp.value());
    // The three rank values are reported as cached, so they match totalExp only if updateRank ran
    // after its last change.
    writeInt(json, "rank", hero.rank);
    writeInt(json, "rankExp", hero.rankExp);
    writeInt(json, "rankExpNeed", hero.rankExpNeed);
    writeInt(json, "maxHp", hero.maxHp);
    writeInt(json, "maxSpeed", hero.maxSpeed);
    writeInt(json, "season", hero.season);
    writeInt(json, "level", hero.level);
    writeInt(json, "expertSeason", hero.expertSeason);
    writeInt(json, "expertLevel", hero.expertLevel);
    writeInt(json, "currSlotId", hero.currSlotId);
    writeMap(json, "armedGuns", hero.armedGuns);
    writeMap(json, "guns", hero.guns);
    writeMap(json, "items", hero.items);
    writeMap(json, "packs", hero.packs);
    writeInt(json, "isBoughtSlot4", hero.isBoughtSlot4);
    writeInt(json, "isBoughtSlot5", hero.isBoughtSlot5);
    writeText(json, "lastGetYesterdayRewardDateStr", hero.lastGetYesterdayRewardDateStr);
}

void writeUserData(JsonWriter& json, const UserData& userData, const UserFirstEnterData& firstEnter) {
    writeMap(json, "levelStars", userData.getLevelStars());
    writeMap(json, "starRewardsGot", userData.getStarRewardsGot());
    writeMap(json, "gunPieces", userData.getGunPieces());
    writeMap(json, "onlineRewardsGot", userData.getOnlineRewardsGot());
    writeKey(json, "firstClears");
    json.StartArray();
    // The array lists the indexes that pass and not a flag for each: if only 0 and 3 pass, it is
    // [0,3].
    for (int index = 0; index < UserFirstEnterData::kLevelCount; ++index)
        if (firstEnter.getCurGateIsFirstPass(index)) json.Int(index);
    json.EndArray();
}

void writeStatData(JsonWriter& json, const StatData& stat) {
    writeText(json, "firstEnterTime", stat.firstEnterTime);
    writeInt(json, "signTimes", stat.signTimes);
    writeInt(json, "getOnlineTimes", stat.getOnlineTimes);
    writeMap(json, "levelLongestTime", stat.levelLongestTime);
    writeMap(json, "levelShortestTime", stat.levelShortestTime);
    writeMap(json, "levelPlayTimes", stat.levelPlayTimes);
    writeMap(json, "levelGrenade", stat.levelGrenade);
    writeMap(json, "levelHealth", stat.levelHealth);
    writeMap(json, "levelFullscreen", stat.levelFullscreen);
    writeInt(json, "totalBuyGrenades", stat.totalBuyGrenades);
    writeInt(json, "totalBuyHealths", stat.totalBuyHealths);
    writeInt(json, "totalBuyFullscreens", stat.totalBuyFullscreens);
    writeInt(json, "playToplistTimes", stat.playToplistTimes);
    writeInt(json, "playGoldModeTimes", stat.playGoldModeTimes);
    writeInt(json, "maxGoldInGoldMode", stat.maxGoldInGoldMode);
}

void writeDailyCycle(JsonWriter& json, const DailyCycle& daily) {
    // The counters come from DailyCycle's own table, so one added there appears in the report by
    // itself.
    for (const DailyCycle::CounterKey& entry : DailyCycle::kCounterKeys)
        writeInt(json, entry.key, daily.getCounter(entry.counter));
    writeInt(json, "onlineSeconds", static_cast<int>(daily.getOnlineSeconds()));
    writeText(json, "localTodayTimeStr", daily.getLocalTodayTimeStr());
    writeText(json, "LastDay", DailyCycle::formatDate(daily.getFirstSignInDay()));
    writeText(json, "LastGetAwardDay", DailyCycle::formatDate(daily.getLastSignInDay()));
    // The argument picks the set of rewards: 1 for the daily missions, 2 for the achievements.
    writeMap(json, "dailyMissionRewardsGot", daily.getMissionRewardsGot(1));
    writeMap(json, "achievementRewardsGot", daily.getMissionRewardsGot(2));
}

}  // namespace

std::string ProfileReport::toJson(const DataCenter& profile) {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    json.StartObject();
    writeHero(json, profile.getHeroData());
    // These two records are reported together: if either is absent, the keys of both are left out
    // instead of being written as null. The statistics below are left out in the same way.
    if (profile.getUserData() && profile.getUserFirstEnterData())
        writeUserData(json, *profile.getUserData(), *profile.getUserFirstEnterData());
    if (profile.getStatData()) writeStatData(json, *profile.getStatData());
    writeDailyCycle(json, profile.getDailyCycle());
    writeBool(json, "effect", profile.isEffectEnabled());
    writeBool(json, "music", profile.isBackgroundMusicEnabled());
    writeBool(json, "vibrate", profile.isVibrate());
    writeBool(json, "notification", profile.isNotification());
    json.EndObject();
    // Zero bytes in texts have been escaped by the writer, so reading the buffer as a C string
    // does not cut it short.
    return buffer.GetString();
}

namespace {
// A folder that cannot be searched hides whether there are saves in it at all.
bool canSearch(const std::string& folder) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(folder, error);
    // A folder that does not exist passes, because it is known to hold no saves and the report
    // then shows a new player. Any other error, such as a parent folder that may not be entered,
    // leaves the question open and fails.
    if (error) return error == std::errc::no_such_file_or_directory;
    // Read permission allows listing the folder and execute permission allows reaching the files
    // in it; both are needed to tell a missing save from a hidden one.
    return !std::filesystem::is_directory(status) || ::access(folder.c_str(), R_OK | X_OK) == 0;
}
}  // namespace

ProfileReport::Shown ProfileReport::show(const std::string& saveDir) {
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(saveDir.empty() ? defaultSaveDirectory() : saveDir);
    std::string folder = files->getWritablePath();
    // The folder itself is named as the unreadable item, with an empty report. Returning before
    // read-only mode is turned on leaves no mode to undo.
    if (!canSearch(folder)) return Shown{"", {folder}};
    // Start-up writes (the daily reset, the store) stay in memory: the folder is only read.
    files->setReadOnly(true);
    UserDefault* store = UserDefault::getInstance();
    // Reloaded before the start-up, so values held from earlier in the process do not mix with
    // this folder's profile.
    store->reload();
    DataCenter* profile = DataCenter::getInstance();
    // In read-only mode initData skips the check of the writable path, so a folder without write
    // permission gives no notice about saving.
    profile->initData();
    // Both parts are taken while the loaded profile is current. The list of unreadable saves was
    // filled at the end of initData.
    Shown shown{toJson(*profile), profile->getUnreadableSaves()};
    // Drops the start-up changes, so nothing is left to write later.
    store->reload();
    // Writing comes back only after the reload above; the other way round, start-up changes would
    // still be pending while the folder could be written.
    files->setReadOnly(false);
    return shown;
}

std::string ProfileReport::defaultSaveDirectory() {
    // A variable that is set but empty counts as unset, otherwise the path would start at the file
    // system's root.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        return std::string(dataHome) + "/hordefire";
    const char* home = std::getenv("HOME");
    // Without HOME the result is relative, so it depends on the current directory.
    return std::string(home ? home : ".") + "/.local/share/hordefire";
}
