/*
 * Keeps four int-to-int maps of player progress and reads, changes and stores them. Lookups go
 * through valueOr0, so a missing key reads as 0 and asking adds no entry. The setters change
 * memory only and leave saving to the caller, except for clearIfDifferentDay, which saves at once.
 */
#include "profile/UserData.h"

namespace {

constexpr int kLevelsPerSeason = 8;

int valueOr0(const std::map<int, int>& map, int key) {
    auto entry = map.find(key);
    return entry == map.end() ? 0 : entry->second;
}

// Season 2 with 16 stars gives 216. Keys stay distinct as long as star counts are below 100.
int starRewardKey(int season, int stars) { return season * 100 + stars; }

}  // namespace

int UserData::getLevelStar(int level) const { return valueOr0(levelStars_, level); }

void UserData::setLevelStar(int level, int stars) {
    auto entry = levelStars_.find(level);
    // A replay with fewer stars changes nothing: after 3 stars, a result of 2 is ignored.
    if (entry == levelStars_.end() || stars > entry->second) levelStars_[level] = stars;
}

int UserData::getTotalStarsBySeason(int season) const {
    int total = 0;
    for (int level = 1; level <= kLevelsPerSeason; ++level)
        total += getLevelStar((season - 1) * kLevelsPerSeason + level);
    return total;
}

bool UserData::isStarRewardGot(int season, int stars) const {
    return valueOr0(starRewardsGot_, starRewardKey(season, stars)) == 1;
}

void UserData::setStarRewardGot(int season, int stars) { starRewardsGot_[starRewardKey(season, stars)] = 1; }

int UserData::getGunPiece(int gunId) const { return valueOr0(gunPieces_, gunId); }

void UserData::addGunPiece(int gunId, int count) { gunPieces_[gunId] += count; }

// Subtracts without looking at the amount held, so the caller has to check getGunPiece first.
void UserData::consumGunPiece(int gunId, int count) { gunPieces_[gunId] -= count; }

int UserData::isOnlineRewardGot(int id) const { return valueOr0(onlineRewardsGot_, id); }

void UserData::setOnlineRewardGot(int id) { onlineRewardsGot_[id] = 1; }

// Compares no dates itself: each call clears the marks, so the caller decides when a new day has
// begun.
void UserData::clearIfDifferentDay() {
    onlineRewardsGot_.clear();
    saveData();
}

void UserData::writeData(BinaryWriter& file) {
    writeMap(levelStars_, file);
    writeMap(starRewardsGot_, file);
    writeMap(gunPieces_, file);
    writeMap(onlineRewardsGot_, file);
    // Zero words after the maps, which readData must consume in equal number.
    for (int i = 0; i < kReservedWords; ++i) writeInt(0, file);
}

void UserData::readData(BinaryReader& file) {
    readMap(levelStars_, file);
    readMap(starRewardsGot_, file);
    readMap(gunPieces_, file);
    readMap(onlineRewardsGot_, file);
    for (int i = 0; i < kReservedWords; ++i) {
        int ignored = 0;
        readInt(ignored, file);
    }
}
