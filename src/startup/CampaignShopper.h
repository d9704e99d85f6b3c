#pragma once

#include <string>

class DataCenter;

// How the campaign simulator's player spends between battles, through the profile's own armory and
// preparation operations, in this order:
//   0. claims every achievement and season-star reward it has earned, as the reward dialogs do;
//   1. assembles every gun whose fragments are complete;
//   2. buys the most valuable gun it can afford (gold price, or diamonds at the shop's 100 gold
//      each) when it is worth more than every gun it owns;
//   3. arms its most valuable guns in the open slots, the pistol staying in the first, the rest
//      in order of value (the autopilot fires them in slot order);
//   4. buys a gun slot with diamonds when an owned gun is left out;
//   5. tops the first armed gun with limited ammunition up to four purchases of rounds (about a
//      battle), every other one up to one;
//   6. keeps three grenades and two medical kits, from gold beyond the price of the cheapest gun
//      worth more than every owned one (the savings for the next step up);
//   7. a retry, after a lost try of the same level, is prepared for more: six medical kits for the
//      second try, ten for the third, paid from the savings too.
// Once no gun worth more than the owned ones is sold for diamonds, the diamonds have no better use:
// they are exchanged for gold whenever the gold falls short of steps 5 to 7.
class CampaignShopper {
public:
    static constexpr int kGrenade = 1;
    static constexpr int kMedkit = 3;
    static constexpr int kGrenadesKept = 3;
    static constexpr int kAmmoPurchasesKept = 4;
    static constexpr int kSpareAmmoPurchases = 1;
    static constexpr int kGoldPerDiamond = 100;

    explicit CampaignShopper(DataCenter& profile) : profile(profile) {}

    // Spends for the next try; lostTries: the tries of that level lost already (0 for a first try).
    void shop(int lostTries = 0);

    // What the hero carries into battle: the armed guns by slot, then grenades and medical kits.
    std::string describeLoadout() const;

    // A gun's worth in gold; what the policy calls "best".
    int gunValue(int gunId) const;

private:
    void claimRewards();
    void assembleGuns();
    void buyBestGun();
    void armBestGuns();
    void sortSlotsByValue();
    void buySlotForLeftOutGun();
    void topUpAmmunition();
    // Buys itemId up to count; a retry also spends the savings for the next gun.
    void keepItems(int itemId, int count, bool retry);
    // Whether the gold pays price and leaves savings, after exchanging diamonds no gun needs.
    bool affords(int price, int savings);
    // No gun worth more than the owned ones is sold for diamonds.
    bool diamondsAreSpare() const;
    int bestOwnedValue() const;
    // The gold price of the cheapest gun worth more than every owned one: savings the items leave alone.
    int nextGunPrice() const;
    // The owned gun left out of every slot that is worth most, or 0.
    int bestUnarmedGun() const;

    DataCenter& profile;
};
