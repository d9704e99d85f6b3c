#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/GameTables.h"
#include "data/ReadString.h"

// One thing wrong with the shipped data, and where.
struct DataFault {
    std::string file;
    std::string row;  // the row's key ("id 42", "wave 3 row 2"), empty for the whole file
    std::string message;

    std::string describe() const;
};

// Loads every table through the file service and checks every row the code relies on and every
// cross-reference between tables, wave files and texts, the hero table, and (ResourceValidator)
// the layouts, atlases, images, fonts and sounds.
class DataValidator {
public:
    std::vector<DataFault> validate();

private:
    void fault(const std::string& file, const std::string& row, const std::string& message);
    void loadTexts();
    void checkRequiredRows();
    void checkWaves();
    void checkWaveFile(const std::string& path);
    void checkLuckyDraw();
    void checkRewards();
    void checkLevelFragments();
    void checkTableTexts();
    void checkGameTexts();
    void checkHero();
    void checkTextKey(const std::string& file, const std::string& row, const std::string& key);

    GameTables tables_;
    std::unique_ptr<ReadString> strings_;
    std::vector<DataFault> faults_;
};
