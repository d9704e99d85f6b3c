/*
 * Collects play counters and turns them into one form-encoded text for upload. Game code raises
 * the counters through the small update methods or directly on the public fields; uploadData then
 * limits the rate, saves the record and sends what getUrlAndData builds. That text mixes these
 * counters with the current hero and user data, read from DataCenter at that moment. The per-level
 * maps are keyed by a running level number, eight to a season. writeData and readData must list
 * the fields in the same order.
 */
#include "profile/StatData.h"

#include <cstdio>

#include "profile/DataCenter.h"
#include "engine/Clock.h"
#include "engine/HttpClient.h"
#include "startup/AndroidInterface.h"
#include "profile/StatisticsUpload.h"

namespace {

constexpr int kGrenade = 1;
constexpr int kMedicalKit = 3;
constexpr int kFullscreenItem = 4;
// Level keys 1 to 24, which is three seasons of eight levels; later levels may be counted in the
// maps but are not reported.
constexpr int kReportedLevels = 24;
constexpr int kDateLength = 8;

// The guns the report names, in its order.
struct ReportedGun {
    const char* field;
    int gunId;
};
// The field text becomes the parameter name in the upload, so changing it changes what the service
// receives.
const ReportedGun kReportedGuns[] = {
    {"MP5", 20},      {"M4A1", 21},   {"AK47", 22},   {"M16A3", 61},      {"Gating", 69},
    {"GatingRock", 70}, {"M37", 40},  {"RMT870", 41}, {"M1216", 42},      {"XM1014", 47},
    {"RPG", 80},      {"RPG4", 81},   {"GreenLine", 84}, {"FireGun", 86}, {"IceGun", 87},
};

int valueOr0(const std::map<int, int>& map, int key) {
    auto entry = map.find(key);
    return entry == map.end() ? 0 : entry->second;
}

// Appends one formatted piece, as the report is built piece by piece.
template <class... Values>
void append(std::string& text, const char* format, Values... values) {
    // snprintf cuts a piece at 255 characters. Text of unknown length, such as the device ID, is
    // therefore added with += and not through here.
    char piece[256];
    std::snprintf(piece, sizeof piece, format, values...);
    text += piece;
}

}  // namespace

void StatData::setFirstEnterTime() {
    // Only the length is tested: an empty text or one of another length is replaced, and any eight
    // characters are kept.
    if (firstEnterTime.size() != kDateLength) firstEnterTime = Clock::getInstance()->localDateText();
}

void StatData::updateLevelPlayTime(int season, int level, float seconds) {
    // Season 2, level 3 gives key 11.
    int key = (season - 1) * 8 + level;
    // Fractions are dropped: a first win in 95.7 seconds stores 95 as both longest and shortest,
    // and a later one in 80.2 seconds leaves 95 as the longest and makes 80 the shortest.
    int whole = static_cast<int>(seconds);
    auto longest = levelLongestTime.find(key);
    if (longest == levelLongestTime.end() || whole > longest->second) levelLongestTime[key] = whole;
    auto shortest = levelShortestTime.find(key);
    // A stored 0 counts as no record yet; without that test no later time could ever be shorter.
    if (shortest == levelShortestTime.end() || shortest->second == 0 || whole < shortest->second)
        levelShortestTime[key] = whole;
}

void StatData::addItemUse(int itemId, int levelKey) {
    if (itemId == kGrenade) ++levelGrenade[levelKey];
    if (itemId == kMedicalKit) ++levelHealth[levelKey];
    if (itemId == kFullscreenItem) ++levelFullscreen[levelKey];
}

void StatData::addItemPurchase(int itemId) {
    if (itemId == kGrenade) ++totalBuyGrenades;
    if (itemId == kMedicalKit) ++totalBuyHealths;
    if (itemId == kFullscreenItem) ++totalBuyFullscreens;
}

std::string StatData::getUrlAndData() const {
    const DataCenter* profile = DataCenter::getInstance();
    const HeroData& hero = profile->getHeroData();
    const UserData* userData = profile->getUserData();
    // The user data may be null, and these three helpers then report 0 or false, so the upload
    // text keeps all its fields.
    auto levelStar = [&](int level) { return userData ? userData->getLevelStar(level) : 0; };
    auto gunPiece = [&](int gunId) { return userData ? userData->getGunPiece(gunId) : 0; };
    auto starRewardGot = [&](int season, int stars) { return userData && userData->isStarRewardGot(season, stars); };

    std::string text = "userid=" + HttpClient::escape(AndroidInterface::getInstance()->getDeviceID());
    // The progress value is the same running number as the level keys: season 3, level 2 is sent
    // as 18.
    append(text, "&level=%d&exp=%d&diamond=%d&gold=%d&progress=%d&signTimes=%d&getOnlineTimes=%d&unlimited=%d&version=%d",
           hero.rank, hero.rankExp, hero.diamond.value(), hero.gold.value(), (hero.season - 1) * 8 + hero.level,
           signTimes, getOnlineTimes, hero.hasUnlimitedAmmo() ? 1 : 0, kVersion);
    text += "&firstEnterTime=" + HttpClient::escape(firstEnterTime);
    text += "&uploadTime=" + HttpClient::escape(Clock::getInstance()->localDateText());
    // Each level sends its seven fields even when nothing was recorded; valueOr0 fills in 0
    // without adding entries to the maps.
    for (int level = 1; level <= kReportedLevels; ++level) {
        append(text, "&levelStar%d=%d", level, levelStar(level));
        append(text, "&level%dLongestTime=%d", level, valueOr0(levelLongestTime, level));
        append(text, "&level%dShortestTime=%d", level, valueOr0(levelShortestTime, level));
        append(text, "&level%dPlayTimes=%d", level, valueOr0(levelPlayTimes, level));
        append(text, "&level%dGrenade=%d", level, valueOr0(levelGrenade, level));
        append(text, "&level%dHealth=%d", level, valueOr0(levelHealth, level));
        append(text, "&level%dFullscreen=%d", level, valueOr0(levelFullscreen, level));
    }
    append(text, "&totalBuyGrenades=%d&totalBuyHealths=%d&totalBuyFullscreens=%d", totalBuyGrenades, totalBuyHealths,
           totalBuyFullscreens);
    for (const ReportedGun& gun : kReportedGuns) append(text, "&%s=%d", gun.field, hero.ownsGun(gun.gunId) ? 1 : 0);
    // 22 and 61 are the AK47 and M16A3 ids of the gun table above.
    append(text, "&AK47Piece=%d&M16A3Piece=%d&PlayToplistTimes=%d&PlayGoldModeTimes=%d&MaxGoldInGoldMode=%d",
           gunPiece(22), gunPiece(61), playToplistTimes, playGoldModeTimes, maxGoldInGoldMode);
    for (int season = 1; season <= 3; ++season)
        for (int stars : {8, 16, 24})
            append(text, "&Season%dStar%dReward=%d", season, stars, starRewardGot(season, stars) ? 1 : 0);
    return text;
}

void StatData::uploadData() {
    double now = static_cast<double>(Clock::getInstance()->wallMilliseconds());
    // lastUploadTime_ starts at 0 and is not written to the file, so the first call of a run goes
    // through. After that, a call 59 seconds later returns without saving or sending, and one at
    // 60 seconds passes.
    if (now < lastUploadTime_ + kUploadIntervalMilliseconds) return;
    // Noted before sending, so an upload that fails also has to wait out the interval.
    lastUploadTime_ = now;
    saveData();
    StatisticsUpload::send(getUrlAndData());
}

// The file has no field names, so position alone gives a value its meaning: the date, two
// counters, six maps, then six totals.
void StatData::writeData(BinaryWriter& file) {
    writeString(firstEnterTime, file);
    writeInt(signTimes, file);
    writeInt(getOnlineTimes, file);
    for (const std::map<int, int>* map : {&levelLongestTime, &levelShortestTime, &levelPlayTimes, &levelGrenade,
                                          &levelHealth, &levelFullscreen})
        writeMap(*map, file);
    for (int total : {totalBuyGrenades, totalBuyHealths, totalBuyFullscreens, playToplistTimes, playGoldModeTimes,
                      maxGoldInGoldMode})
        writeInt(total, file);
}

// Any change to the order or number of fields here must be made in writeData too, or all later
// values shift.
void StatData::readData(BinaryReader& file) {
    readString(firstEnterTime, file);
    readInt(signTimes, file);
    readInt(getOnlineTimes, file);
    for (std::map<int, int>* map : {&levelLongestTime, &levelShortestTime, &levelPlayTimes, &levelGrenade,
                                    &levelHealth, &levelFullscreen})
        readMap(*map, file);
    for (int* total : {&totalBuyGrenades, &totalBuyHealths, &totalBuyFullscreens, &playToplistTimes,
                       &playGoldModeTimes, &maxGoldInGoldMode})
        readInt(*total, file);
}
