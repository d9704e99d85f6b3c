#pragma once

#include <map>
#include <string>

#include "profile/EncodeBase.h"

struct HeroStartValues;

// Level, experience within it and experience it needs, from the total experience.
void expToLevel(int totalExp, int* level, int* levelExp, int* levelExpNeed);

// The player's main record. Fields are public: the profile operations and the save file work on
// them directly, and battle copies are plain values.
class HeroData {
public:
    static constexpr int kUnlimitedAmmoPack = 4;

    HeroData();

    int id = 0;
    std::string name;
    EncodeValue diamond;
    EncodeValue gold;
    int maxSpeed = 0;
    EncodeValue totalExp;
    int season = 1;
    int level = 1;
    int expertSeason = 1;
    int expertLevel = 1;
    int currSlotId = 1;
    std::map<int, int> inGameClips;  // gun id -> rounds in the magazine this battle
    std::map<int, int> armedGuns = {{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};  // slot -> gun id
    std::map<int, int> guns = {{1, 1}};  // owned gun id -> rounds in stock
    std::map<int, int> items;            // item id -> count
    std::map<int, int> packs;            // unlock id -> 1
    int isBoughtSlot4 = 0;
    int isBoughtSlot5 = 0;
    int rank = 1;
    int rankExp = 0;
    int rankExpNeed = 60;
    int surviveRank = -1;
    int surviveValue = 0;
    std::string lastGetYesterdayRewardDateStr;
    int maxHp = 0;

    void updateRank();
    int getMaxHp() const { return maxHp; }
    // Rounds still in the magazines go back to the stock after a battle.
    void restoreClips();
    bool hasUnlimitedAmmo() const;
    bool ownsGun(int gunId) const { return guns.count(gunId) > 0; }
    // Two slots are bought; the others are open from the start.
    static constexpr int kBuyableSlot4 = 4;
    static constexpr int kBuyableSlot5 = 5;
    bool ownsSlot(int slot) const {
        return (slot != kBuyableSlot4 || isBoughtSlot4) && (slot != kBuyableSlot5 || isBoughtSlot5);
    }
    // A new player's values from the hero table.
    void applyStartValues(const HeroStartValues& start);
};
