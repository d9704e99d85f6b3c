#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "profile/DataSaver.h"

// "StatData.dat": play statistics sent to the statistics service, at most once a minute.
class StatData : public DataSaver {
public:
    static constexpr int kVersion = 3;
    static constexpr int64_t kUploadIntervalMilliseconds = 60000;

    explicit StatData(const std::string& fileName = "StatData.dat") : DataSaver(fileName) {}

    // Today's local date, unless a proper eight-digit date is already there.
    void setFirstEnterTime();
    // A won campaign battle: keeps the longest and the shortest time, in whole seconds.
    void updateLevelPlayTime(int season, int level, float seconds);
    void addLevelPlayTime(int levelKey) { ++levelPlayTimes[levelKey]; }
    // Counts the use of item 1, 3 or 4 in the level; other items are not counted.
    void addItemUse(int itemId, int levelKey);
    // Counts the purchase of item 1, 3 or 4; other items are not counted.
    void addItemPurchase(int itemId);

    // The form-encoded upload text.
    std::string getUrlAndData() const;
    // Saves and sends the record unless the last upload was less than a minute ago.
    void uploadData();

    std::string firstEnterTime;
    int signTimes = 0;
    int getOnlineTimes = 0;
    std::map<int, int> levelLongestTime;
    std::map<int, int> levelShortestTime;
    std::map<int, int> levelPlayTimes;
    std::map<int, int> levelGrenade;
    std::map<int, int> levelHealth;
    std::map<int, int> levelFullscreen;
    int totalBuyGrenades = 0;
    int totalBuyHealths = 0;
    int totalBuyFullscreens = 0;
    int playToplistTimes = 0;
    int playGoldModeTimes = 0;
    int maxGoldInGoldMode = 0;

    double getLastUploadTime() const { return lastUploadTime_; }
    int getVersion() const { return kVersion; }

protected:
    void writeData(BinaryWriter& file) override;
    void readData(BinaryReader& file) override;

private:
    double lastUploadTime_ = 0;
};
