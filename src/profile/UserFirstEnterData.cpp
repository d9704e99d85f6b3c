/*
 * Stores one first-clear flag per level and writes the whole set as soon as a flag is set.
 */
#include "profile/UserFirstEnterData.h"

UserFirstEnterData::UserFirstEnterData(const std::string& fileName) : DataSaver(fileName) {
    // loadData can reach this class's readData here because the base part is already built; from
    // the DataSaver constructor the override would not be called.
    loadFirstEnterGameData();
}

bool UserFirstEnterData::getCurGateIsFirstPass(int index) const {
    return isLevelIndex(index) && firstPass_[index] == 1;
}

void UserFirstEnterData::setCurGateFirstPass(int index) {
    if (!isLevelIndex(index)) return;
    firstPass_[index] = 1;
    saveFirstEnterGameData();
}

void UserFirstEnterData::writeData(BinaryWriter& file) {
    for (int i = 0; i < kReservedWords; ++i) writeInt(0, file);
    for (int flag : firstPass_) writeInt(flag, file);
}

void UserFirstEnterData::readData(BinaryReader& file) {
    for (int i = 0; i < kReservedWords; ++i) {
        int ignored = 0;
        readInt(ignored, file);
    }
    for (int& flag : firstPass_) readInt(flag, file);
}
