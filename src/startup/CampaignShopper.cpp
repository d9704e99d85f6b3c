/*
 * Spends a simulated player's gold and diamonds before a try at a level, using the profile's own
 * buying and arming methods. shop() collects rewards, gets and arms guns, then fills up ammunition
 * and items with what is left. Guns are compared by one figure, gunValue(), from the purchase
 * choice to the slot order. Ammunition and items go through affords(), which may turn diamonds
 * into gold, but not while a better diamond gun is still to be had.
 */
#include "startup/CampaignShopper.h"

#include <algorithm>
#include <vector>

#include "profile/DataCenter.h"
#include "profile/RewardClaims.h"

namespace {

constexpr int kPistolSlot = 1;
constexpr int kBuyableSlots[] = {4, 5};

// Medical kits kept for a try by the tries of the level lost already: a player who lost carries more
// into the next one (grenades, which kill no expert Burrower, stay at three).
constexpr int kMedkitsByLostTries[] = {2, 6, 10};
// The last index of the table: five lost tries are held to index 2 and keep 10 medkits.
constexpr int kMostLostTries = sizeof(kMedkitsByLostTries) / sizeof(kMedkitsByLostTries[0]) - 1;

}  // namespace

void CampaignShopper::shop(int lostTries) {
    const bool retry = lostTries > 0;
    // The order matters. Rewards come first so that what they add can be spent below, assembled
    // guns count as owned before one is bought, and ammunition waits until the armed guns are
    // settled. Grenades come before medkits, so they have first call on scarce gold.
    claimRewards();
    assembleGuns();
    buyBestGun();
    armBestGuns();
    buySlotForLeftOutGun();
    topUpAmmunition();
    keepItems(kGrenade, kGrenadesKept, retry);
    keepItems(kMedkit, kMedkitsByLostTries[std::clamp(lostTries, 0, kMostLostTries)], retry);
    profile.heroChanged = true;
}

// Puts both currencies on one scale. At 100 gold per diamond, a gun for 20 diamonds would equal
// one for 2000 gold.
int CampaignShopper::gunValue(int gunId) const {
    const GunData& gun = profile.getGunData(gunId);
    return gun.goldPrice + gun.diamondPrice * kGoldPerDiamond;
}

void CampaignShopper::claimRewards() {
    for (const auto& [id, mission] : profile.getAchievements())
        if (profile.isCompleteMission(DataCenter::kAchievementKind, id) &&
            !profile.isGotMissionReward(DataCenter::kAchievementKind, id))
            profile.getDailyMissionReward(DataCenter::kAchievementKind, id);
    for (const auto& [season, rows] : profile.getStarRewards())
        for (const auto& [stars, row] : rows) RewardClaims::claimStarReward(season, stars);
}

void CampaignShopper::assembleGuns() {
    const UserData* saves = profile.getUserData();
    if (saves == nullptr) return;
    // The test for a positive FragmentNums matters: without it, a gun that needs no fragments
    // would pass with zero pieces.
    for (const auto& [gunId, gun] : profile.getGunTable())
        if (!profile.isOwnGun(gunId) && gun.FragmentNums > 0 && saves->getGunPiece(gunId) >= gun.FragmentNums)
            profile.buyGunUseFragment(gunId);
}

int CampaignShopper::bestOwnedValue() const {
    int best = 0;
    for (const auto& [gunId, rounds] : profile.getHeroData().guns) best = std::max(best, gunValue(gunId));
    return best;
}

void CampaignShopper::buyBestGun() {
    int chosen = 0;
    // Starting from the best gun owned means a purchase must beat it; an equal one is not bought.
    // With 3000 owned and affordable guns worth 2500, 4000 and 6000, the last is chosen. One gun
    // is bought per call at most.
    int chosenValue = bestOwnedValue();
    for (const auto& [gunId, gun] : profile.getGunTable()) {
        // A gun with a diamond price is judged by diamonds alone, even if it has a gold price too.
        // One with neither price is not for sale.
        const bool affordable = gun.diamondPrice > 0 ? profile.getDiamond() >= gun.diamondPrice
                                                     : gun.goldPrice > 0 && profile.getGold() >= gun.goldPrice;
        if (!profile.isOwnGun(gunId) && affordable && gunValue(gunId) > chosenValue) {
            chosen = gunId;
            chosenValue = gunValue(gunId);
        }
    }
    if (chosen != 0) profile.buyGun(chosen);
}

// Gives 0 when every owned gun is armed.
int CampaignShopper::bestUnarmedGun() const {
    int best = 0;
    for (const auto& [gunId, rounds] : profile.getHeroData().guns)
        if (!profile.isArmedGun(gunId) && (best == 0 || gunValue(gunId) > gunValue(best))) best = gunId;
    return best;
}

void CampaignShopper::armBestGuns() {
    HeroData& hero = profile.getHeroData();
    for (int candidate = bestUnarmedGun(); candidate != 0; candidate = bestUnarmedGun()) {
        if (profile.armGun(candidate)) continue;
        // Every open slot is taken: the candidate replaces the least valuable gun after the pistol.
        int weakest = 0;
        for (const auto& [slot, armed] : hero.armedGuns)
            if (slot != kPistolSlot && slot != DataCenter::kTrialSlot && armed > 0 &&
                (weakest == 0 || gunValue(armed) < gunValue(weakest)))
                weakest = armed;
        // Stopping on equal values is what ends the loop: two equal guns would otherwise replace
        // each other for ever. With 500 and 900 armed and 700 left out, 700 replaces 500; then 500
        // is the candidate, does not beat 700, and the loop ends.
        if (weakest == 0 || gunValue(weakest) >= gunValue(candidate)) break;
        profile.unArmGun(weakest);
        profile.armGun(candidate);
    }
    sortSlotsByValue();
}

void CampaignShopper::sortSlotsByValue() {
    // The autopilot fires the slots in order after the pistol: the best gun goes first.
    HeroData& hero = profile.getHeroData();
    std::vector<int> slots, guns;
    for (const auto& [slot, armed] : hero.armedGuns) {
        if (slot == kPistolSlot || slot == DataCenter::kTrialSlot || armed <= 0) continue;
        slots.push_back(slot);
        guns.push_back(armed);
    }
    // The slots keep their order and the guns are dealt out anew: values 500, 900, 700 become 900,
    // 700, 500. Both lists are complete before a slot is changed, so the walk above does not meet
    // its own changes.
    std::stable_sort(guns.begin(), guns.end(), [this](int a, int b) { return gunValue(a) > gunValue(b); });
    for (size_t i = 0; i < slots.size(); ++i) profile.armGunAtSlot(guns[i], slots[i]);
}

void CampaignShopper::buySlotForLeftOutGun() {
    // A slot is worth buying only for a gun that has none. The first purchase that succeeds ends
    // the search, after arming again to fill the new slot.
    if (bestUnarmedGun() == 0) return;
    for (int slot : kBuyableSlots) {
        if (profile.buyGunSlot(slot)) {
            armBestGuns();
            return;
        }
    }
}

void CampaignShopper::topUpAmmunition() {
    if (profile.hasUnlimitedAmmo()) return;
    bool firstFired = true;
    for (const auto& [slot, gunId] : profile.getHeroData().armedGuns) {
        if (gunId <= 0) continue;
        const GunData& gun = profile.getGunData(gunId);
        // Skipped before firstFired is cleared, so the larger stock goes to the first gun that has
        // rounds to buy, not to an earlier one without.
        if (gun.buyClipNum <= 0) continue;
        // Rounds for a battle for the gun fired first, a spare purchase for the rest.
        const int kept = (firstFired ? kAmmoPurchasesKept : kSpareAmmoPurchases) * gun.buyClipNum;
        firstFired = false;
        while (profile.getGunBullets(gunId) < kept && affords(gun.buyClipPrice, 0) && profile.buyBullet(gunId)) {
        }
    }
}

// The cheapest gun sold for gold alone that beats everything owned, or 0 when there is none and
// nothing needs saving.
int CampaignShopper::nextGunPrice() const {
    int cheapest = 0;
    const int owned = bestOwnedValue();
    for (const auto& [gunId, gun] : profile.getGunTable())
        if (gun.diamondPrice == 0 && gun.goldPrice > 0 && gunValue(gunId) > owned && (cheapest == 0 || gun.goldPrice < cheapest))
            cheapest = gun.goldPrice;
    return cheapest;
}

void CampaignShopper::keepItems(int itemId, int count, bool retry) {
    // After a lost try the savings are given up, so gold set aside for a gun may go on items.
    const int savings = retry ? 0 : nextGunPrice();
    const int price = profile.getItemData(itemId).buyPrice;
    while (profile.getOwnItems(itemId) < count && affords(price, savings) && profile.buyItem(itemId) == 0) {
    }
}

// Not a mere test: it exchanges diamonds until the price leaves the savings untouched, and
// exchanges already made stay even if the answer is false. With 1200 gold, a price of 300 and
// savings of 1000, 900 would remain, so one exchange is tried before the sum is checked again.
bool CampaignShopper::affords(int price, int savings) {
    while (profile.getGold() - price < savings) {
        if (!diamondsAreSpare() || !profile.exchangeGold()) {
            return false;
        }
    }
    return true;
}

// False while an unowned diamond gun beats the best one owned, even if it cannot be paid for yet.
bool CampaignShopper::diamondsAreSpare() const {
    const int owned = bestOwnedValue();
    for (const auto& [gunId, gun] : profile.getGunTable()) {
        if (gun.diamondPrice > 0 && !profile.isOwnGun(gunId) && gunValue(gunId) > owned) {
            return false;
        }
    }
    return true;
}

// Empty slots and the trial slot are left out, giving text such as "A + B; 3 grenades, 2 medkits".
std::string CampaignShopper::describeLoadout() const {
    std::string loadout;
    for (const auto& [slot, gunId] : profile.getHeroData().armedGuns) {
        if (gunId <= 0 || slot == DataCenter::kTrialSlot) continue;
        loadout += (loadout.empty() ? "" : " + ") + profile.getGunData(gunId).getName();
    }
    return loadout + "; " + std::to_string(profile.getOwnItems(kGrenade)) + " grenades, " +
           std::to_string(profile.getOwnItems(kMedkit)) + " medkits";
}
