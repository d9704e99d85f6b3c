#pragma once

#include <array>

#include "profile/DataSaver.h"

// "UserData1.dat": which campaign levels have been cleared once (index (season - 1) * 8 + level - 1).
class UserFirstEnterData : public DataSaver {
public:
    static constexpr int kLevelCount = 48;

    // Loads the file at once.
    explicit UserFirstEnterData(const std::string& fileName = "UserData1.dat");

    bool loadFirstEnterGameData() { return loadData(); }
    bool saveFirstEnterGameData() { return saveData(); }

    bool getCurGateIsFirstPass(int index) const;
    // Saved at once; indexes outside the 48 levels are ignored.
    void setCurGateFirstPass(int index);

    // Not saved: the level select's scroll position.
    int getcurLevelSelectItem() const { return levelSelectItem_; }
    void setcurLevelSelectItem(int item) { levelSelectItem_ = item; }

protected:
    void writeData(BinaryWriter& file) override;
    void readData(BinaryReader& file) override;

private:
    static bool isLevelIndex(int index) { return index >= 0 && index < kLevelCount; }

    static constexpr int kReservedWords = 2;
    std::array<int, kLevelCount> firstPass_{};
    int levelSelectItem_ = 0;
};
