/*
 * Derives the rank from the total experience, settles magazines with the gun stock, and fills in a
 * new player's values. The rank fields are only a cache of totalExp, so updateRank has to run
 * after that total changes.
 */
#include "profile/HeroData.h"

#include <cstdint>

#include "data/HeroDataLoader.h"

namespace {
constexpr int kMaxLevel = 99;
}

void expToLevel(int totalExp, int* level, int* levelExp, int* levelExpNeed) {
    int64_t cumulative = 0;
    for (int64_t i = 0; i < kMaxLevel; ++i) {
        // The first level needs 60 and the second 995, so a total of 100 gives level 2 with 40 of
        // 995.
        int64_t need = 85 * i * i * i + 300 * i * i + 550 * i + 60;
        // The 99 needs add up to 2,098,475,775; only totals from there up to the int limit leave
        // the loop.
        if (totalExp < cumulative + need) {
            *level = static_cast<int>(i + 1);
            *levelExp = static_cast<int>(totalExp - cumulative);
            *levelExpNeed = static_cast<int>(need);
            return;
        }
        cumulative += need;
    }
    // Past the last threshold the bar simply shows full.
    constexpr int64_t kTop = kMaxLevel;
    constexpr int kLastNeed = static_cast<int>(85 * kTop * kTop * kTop + 300 * kTop * kTop + 550 * kTop + 60);
    *level = kMaxLevel;
    *levelExp = kLastNeed;
    *levelExpNeed = kLastNeed;
}

HeroData::HeroData() { updateRank(); }

void HeroData::updateRank() { expToLevel(totalExp.value(), &rank, &rankExp, &rankExpNeed); }

void HeroData::restoreClips() {
    // Unlimited rounds were never taken from the stock, so none go back to it.
    const bool unlimited = hasUnlimitedAmmo();
    for (auto& [gunId, rounds] : inGameClips) {
        if (rounds <= 0) continue;
        if (unlimited) {
            rounds = 0;
            continue;
        }
        auto stock = guns.find(gunId);
        // Rounds of a gun that is not owned stay in its magazine.
        if (stock == guns.end()) continue;
        stock->second += rounds;
        // Emptying the magazine keeps a second call from adding the same rounds again.
        rounds = 0;
    }
}

bool HeroData::hasUnlimitedAmmo() const {
    auto pack = packs.find(kUnlimitedAmmoPack);
    return pack != packs.end() && pack->second == 1;
}

void HeroData::applyStartValues(const HeroStartValues& start) {
    if (start.id) id = *start.id;
    if (start.name) name = *start.name;
    if (start.diamond) diamond.encode(*start.diamond);
    if (start.gold) gold.encode(*start.gold);
    if (start.maxHp) maxHp = *start.maxHp;
    if (start.maxSpeed) maxSpeed = *start.maxSpeed;
}
