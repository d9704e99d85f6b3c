/*
 * Checks what the hero can own, arm, buy, use and be given, and when those changes reach the disk.
 * The tests put balances, stock and slots straight into HeroData, call DataCenter and compare the
 * result code with what was charged and delivered. Some calls only set heroChanged and leave the
 * writing to saveHeroData, others save at once, and the tests tell them apart by that flag and by
 * Hero.plist. Around a battle, readyCurrHeroGuns moves rounds from the stock in guns to the
 * magazines in inGameClips, and restoreClips brings the unused ones back.
 */
#include <filesystem>

#include "ProfileFixture.h"
#include "startup/AndroidInterface.h"

namespace {

// hero points into the profile, so a write through it is seen by DataCenter at once but does not
// set heroChanged.
class EconomyTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        profile = &buildProfile();
        profile->heroChanged = false;  // the launch's daily top-up; these tests watch their own changes
        hero = &profile->getHeroData();
    }

    // Replaces both balances without marking the hero as changed. BuyGunCodes depends on this when
    // it checks that refused purchases leave the flag alone.
    void setBalance(int gold, int diamonds) {
        hero->gold.encode(gold);
        hero->diamond.encode(diamonds);
    }

    DataCenter* profile = nullptr;
    HeroData* hero = nullptr;
};

}  // namespace

// The gun goes to the lowest empty slot that is open. Slot 1 starts with gun 1, slots 2 and 3 are
// open from the start, and 4 and 5 open through their bought flags, so 20 and 21 find a place and
// 22 does not.
TEST_F(EconomyTest, ArmGunFillsFreeSlotsAndBoughtOnesOnly) {
    EXPECT_TRUE(profile->armGun(20));
    EXPECT_TRUE(profile->armGun(21));
    EXPECT_FALSE(profile->armGun(22));
    EXPECT_EQ(hero->armedGuns[2], 20);
    EXPECT_EQ(hero->armedGuns[3], 21);
    EXPECT_EQ(hero->armedGuns[6], 0);  // the trial slot is never filled
    // Slot 5 is opened while 4 is still closed, to show that each slot goes by its own flag and
    // not by the number of slots bought.
    hero->isBoughtSlot5 = 1;
    EXPECT_TRUE(profile->armGun(22));
    EXPECT_EQ(hero->armedGuns[5], 22);
    hero->isBoughtSlot4 = 1;
    EXPECT_TRUE(profile->armGun(40));
    EXPECT_EQ(hero->armedGuns[4], 40);
    EXPECT_TRUE(profile->heroChanged);
}

TEST_F(EconomyTest, SlotOneCannotBeReassignedAndUnarmFindsTheFirstSlot) {
    EXPECT_FALSE(profile->armGunAtSlot(20, 1));
    EXPECT_EQ(hero->armedGuns[1], 1);
    // Slot 3 is filled before slot 2, so the result below shows that unArmGun goes by slot number
    // and not by the order of arming. It clears one slot per call, and the copy in slot 3 stays.
    EXPECT_TRUE(profile->armGunAtSlot(20, 3));
    EXPECT_TRUE(profile->armGunAtSlot(20, 2));
    EXPECT_TRUE(profile->isArmedGun(20));
    EXPECT_TRUE(profile->unArmGun(20));
    EXPECT_EQ(hero->armedGuns[2], 0);
    EXPECT_EQ(hero->armedGuns[3], 20);
    EXPECT_FALSE(profile->unArmGun(99));
    // Gun 1 in slot 1 and gun 20 in slot 3 are still two.
    EXPECT_FALSE(profile->isOnlyOneGunArmed());
    profile->unArmGun(20);
    EXPECT_TRUE(profile->isOnlyOneGunArmed());
    EXPECT_TRUE(profile->haveArmedGun());
    EXPECT_EQ(profile->getSlotGun(1)->id, 1);
    EXPECT_EQ(profile->getSlotGun(2), nullptr);
    // A slot number out of range gives the same null as an empty slot.
    EXPECT_EQ(profile->getSlotGun(7), nullptr);
}

// The codes are 0 for bought, 1 for too few diamonds, 2 for too little gold and 3 for an unknown
// gun. buyItem uses 1 and 2 the other way round.
TEST_F(EconomyTest, BuyGunCodes) {
    // Each balance is one short of the price tested, which pins the limits at exactly 2000 and
    // 350.
    setBalance(1999, 349);
    EXPECT_EQ(profile->buyGun(999), 3);
    EXPECT_EQ(profile->buyGun(20), 2);  // 2000 gold
    EXPECT_EQ(profile->buyGun(61), 1);  // 350 diamonds
    EXPECT_EQ(profile->getGold(), 1999);
    EXPECT_EQ(profile->getDiamond(), 349);
    EXPECT_FALSE(profile->heroChanged);
    setBalance(5000, 350);
    EXPECT_EQ(profile->buyGun(61), 0);
    EXPECT_EQ(profile->getDiamond(), 0);
    EXPECT_EQ(profile->getGold(), 5000);  // diamond guns cost no gold
    EXPECT_EQ(profile->getGunBullets(61), 360);
    EXPECT_TRUE(profile->isOwnGun(61));
}

// The stock is set to the gun's starting amount and not added to: 5 rounds become 300, not 305,
// and the full 2000 is charged again.
TEST_F(EconomyTest, BuyingAnOwnedGunResetsTheStockAndChargesAgain) {
    setBalance(4000, 0);
    hero->guns[20] = 5;
    EXPECT_EQ(profile->buyGun(20), 0);
    EXPECT_EQ(profile->getGunBullets(20), 300);
    EXPECT_EQ(profile->getGold(), 2000);
    setBalance(0, 0);
    EXPECT_EQ(profile->buyGun(1), 0);  // priced 0 and 0: free
}

// A gun takes 30 pieces. 29 are refused with code 1; with 3 more there are 32, of which 30 are
// used up and 2 remain.
TEST_F(EconomyTest, FragmentsAssembleAGun) {
    profile->getUserData()->addGunPiece(22, 29);
    EXPECT_EQ(profile->buyGunUseFragment(22), 1);
    EXPECT_EQ(profile->buyGunUseFragment(999), 3);
    profile->getUserData()->addGunPiece(22, 3);
    EXPECT_EQ(profile->buyGunUseFragment(22), 0);
    EXPECT_EQ(profile->getUserData()->getGunPiece(22), 2);
    EXPECT_EQ(profile->getGunBullets(22), 300);
}

TEST_F(EconomyTest, AmmunitionPurchases) {
    setBalance(149, 0);
    EXPECT_FALSE(profile->buyBullet(20));
    EXPECT_FALSE(profile->buyBullet(999));
    setBalance(150, 0);
    // Ammunition is added to the stock, unlike a gun purchase: 10 + 300 = 310 for 150 gold.
    hero->guns[20] = 10;
    EXPECT_TRUE(profile->buyBullet(20));
    EXPECT_EQ(profile->getGunBullets(20), 310);
    EXPECT_EQ(profile->getGold(), 0);

    hero->armedGuns[2] = 20;
    // The purchase in battle takes its gun from the current slot, so the slot has to be chosen
    // first. Price and amount are the same: 200 - 150 leaves 50 gold, and 310 + 300 makes 610.
    hero->currSlotId = 2;
    EXPECT_FALSE(profile->buyCurrWeaponClipInGame());
    setBalance(200, 0);
    EXPECT_TRUE(profile->buyCurrWeaponClipInGame());
    EXPECT_EQ(profile->getGunBullets(20), 610);
    EXPECT_EQ(profile->getGold(), 50);
}

// Here 1 means too little gold and 2 too few diamonds, the reverse of buyGun, and 3 is the answer
// for item 2. Callers must not share one table of messages for both.
TEST_F(EconomyTest, BuyItemCodesAndStatistics) {
    setBalance(449, 9);
    EXPECT_EQ(profile->buyItem(2), 3);
    EXPECT_EQ(profile->buyItem(1), 1);  // gold short
    EXPECT_EQ(profile->buyItem(4), 2);  // item 4 is paid in diamonds
    setBalance(900, 10);
    int magnets = profile->getOwnItems(4);
    EXPECT_EQ(profile->buyItem(1), 0);
    EXPECT_EQ(profile->buyItem(4), 0);
    EXPECT_EQ(profile->getOwnItems(1), 3);
    EXPECT_EQ(profile->getOwnItems(4), magnets + 1);
    EXPECT_EQ(profile->getGold(), 450);
    EXPECT_EQ(profile->getDiamond(), 0);
    // Item 1 was asked for twice and bought once; a refused purchase is not counted.
    EXPECT_EQ(profile->getStatData()->totalBuyGrenades, 1);
    EXPECT_EQ(profile->getStatData()->totalBuyFullscreens, 1);
    EXPECT_EQ(profile->getStatData()->totalBuyHealths, 0);
}

TEST_F(EconomyTest, UseItemCodesAndPerLevelCounts) {
    // A missing entry and an entry of 0 are told apart: code 2 for the first, code 1 for the
    // second. The entry is erased here because reading it with [] would create it.
    hero->items.erase(3);
    EXPECT_EQ(profile->useItem(3), 2);
    hero->items[3] = 0;
    EXPECT_EQ(profile->useItem(3), 1);
    hero->items[1] = 2;
    profile->currSeason = 2;
    profile->currLevel = 3;
    EXPECT_EQ(profile->useItem(1), 0);
    EXPECT_EQ(profile->getOwnItems(1), 1);
    // Uses are counted per level in one running number: season 2, level 3 is (2 - 1) * 8 + 3 = 11.
    EXPECT_EQ(profile->getStatData()->levelGrenade[11], 1);
    EXPECT_TRUE(profile->isFullscreenAvaliable());
    hero->items[4] = 0;
    EXPECT_FALSE(profile->isFullscreenAvaliable());
}

TEST_F(EconomyTest, GunSlotsCostSixtyDiamondsAndSaveAtOnce) {
    setBalance(0, 59);
    EXPECT_FALSE(profile->buyGunSlot(4));
    EXPECT_FALSE(saves.exists("Hero.plist"));
    setBalance(0, 60);
    // Slot 3 is not for sale. The refusal costs nothing, or the next purchase would find fewer
    // than the 60 diamonds it needs.
    EXPECT_FALSE(profile->buyGunSlot(3));
    EXPECT_TRUE(profile->buyGunSlot(4));
    EXPECT_EQ(profile->getDiamond(), 0);
    EXPECT_EQ(hero->isBoughtSlot4, 1);
    EXPECT_TRUE(saves.exists("Hero.plist"));
    EXPECT_TRUE(saves.exists("UserData.dat"));
    // The purchase has already saved both files, so nothing is left pending.
    EXPECT_FALSE(profile->heroChanged);
    // The balance is refilled so that a lack of diamonds cannot be the reason for the refusal.
    setBalance(0, 60);
    EXPECT_FALSE(profile->buyGunSlot(4));  // already bought: no second charge
    EXPECT_EQ(profile->getDiamond(), 60);
    profile->armGun(20);
    profile->armGun(21);
    EXPECT_TRUE(profile->armGun(22));
    EXPECT_EQ(hero->armedGuns[4], 22);
}

// A magazine takes a full clip or whatever the stock still holds: 100 rounds split into 30 and 70,
// while 20 rounds all go into the magazine and leave 0.
TEST_F(EconomyTest, ReadyGunsLoadsMagazinesAndRestoreReturnsThem) {
    hero->guns[20] = 100;  // Clip 30
    hero->guns[21] = 20;   // Clip 30
    hero->armedGuns[2] = 20;
    hero->armedGuns[3] = 21;
    hero->armedGuns[4] = 22;  // not owned: skipped
    profile->readyCurrHeroGuns();
    EXPECT_EQ(hero->inGameClips[20], 30);
    EXPECT_EQ(hero->guns[20], 70);
    EXPECT_EQ(hero->inGameClips[21], 20);
    EXPECT_EQ(hero->guns[21], 0);
    // count is used because [] would insert the very entry that must be missing.
    EXPECT_EQ(hero->inGameClips.count(22), 0u);
    EXPECT_EQ(hero->inGameClips[1], 1);  // gun 1 held one round
    hero->inGameClips[20] = 7;           // 23 fired
    // What is left in each magazine is added back and the magazine emptied: 70 + 7 = 77 for gun
    // 20, and 0 + 20 for gun 21, which was not fired.
    hero->restoreClips();
    EXPECT_EQ(hero->guns[20], 77);
    EXPECT_EQ(hero->guns[21], 20);
    EXPECT_EQ(hero->inGameClips[20], 0);
}

// Left walks to higher slot numbers and right to lower ones. Both skip empty slots, wrap between 6
// and 1 and hand back the slot found.
TEST_F(EconomyTest, GunWalkWrapsBothWays) {
    hero->armedGuns[3] = 20;
    hero->currSlotId = 3;
    int slot = 0;
    ASSERT_NE(profile->getLeftGunData(&slot), nullptr);
    EXPECT_EQ(slot, 1);  // past slot 6, back to 1
    ASSERT_NE(profile->getRightGunData(&slot), nullptr);
    EXPECT_EQ(slot, 1);
    // Now the two directions differ: from slot 3, left meets 5 first and right meets 1.
    hero->armedGuns[5] = 21;
    profile->getLeftGunData(&slot);
    EXPECT_EQ(slot, 5);
    profile->getRightGunData(&slot);
    EXPECT_EQ(slot, 1);
    hero->currSlotId = 1;
    EXPECT_EQ(profile->getRightGunData(&slot)->id, 21);  // from 1 down wraps to 6, then 5
    EXPECT_TRUE(profile->changeRightGun());
    EXPECT_EQ(hero->currSlotId, 5);
    EXPECT_TRUE(profile->changeLeftGun());
    EXPECT_EQ(hero->currSlotId, 1);

    hero->armedGuns[3] = 0;
    hero->armedGuns[5] = 0;
    // A value that no slot can have shows that the out parameter is not written when the walk
    // finds nothing.
    slot = -7;
    EXPECT_EQ(profile->getLeftGunData(&slot), nullptr);  // only the current slot holds a gun
    EXPECT_EQ(profile->getRightGunData(&slot), nullptr);
    EXPECT_EQ(slot, -7);
    EXPECT_FALSE(profile->changeLeftGun());
}

// The current slot is empty, so asking for its gun also moves currSlotId to the lowest armed slot,
// 4 before 5. The two round counts below then belong to gun 21.
TEST_F(EconomyTest, CurrentGunMovesToTheLowestArmedSlot) {
    hero->armedGuns[1] = 0;
    hero->armedGuns[4] = 21;
    hero->armedGuns[5] = 20;
    hero->currSlotId = 2;
    hero->inGameClips[21] = 9;
    hero->guns[21] = 40;
    EXPECT_EQ(profile->getCurrSlotGunDataInGame().id, 21);
    EXPECT_EQ(hero->currSlotId, 4);
    EXPECT_EQ(profile->getCurrSlotGunRemainClipsInGame(), 9);
    EXPECT_EQ(profile->getCurrSlotOwnClips(), 40);
}

TEST_F(EconomyTest, TrialGunAndTemporaryGun) {
    EXPECT_FALSE(profile->tryGun(999, 50));
    // The trial gun goes into slot 6 with its 50 rounds straight in the magazine. It gets no
    // stock, so it does not count as owned.
    EXPECT_TRUE(profile->tryGun(87, 50));
    EXPECT_EQ(hero->currSlotId, 6);
    EXPECT_EQ(hero->armedGuns[6], 87);
    EXPECT_EQ(hero->inGameClips[87], 50);
    EXPECT_FALSE(profile->isOwnGun(87));
    EXPECT_TRUE(profile->tryGunOver());
    EXPECT_EQ(hero->currSlotId, 1);  // the walk to lower slots from 6

    // Refused while the hero has no entry for the gun; an entry with 3 rounds is enough.
    EXPECT_FALSE(profile->armTempUseGun(21));
    hero->guns[21] = 3;
    EXPECT_TRUE(profile->armTempUseGun(21));
    EXPECT_EQ(hero->currSlotId, 2);
    EXPECT_EQ(hero->armedGuns[2], 21);
    EXPECT_EQ(hero->armedGuns[6], 0);
    // The stock is refilled from 3 to 300 and the magazine is loaded on top of it, so the 30
    // rounds are not taken out of the 300.
    EXPECT_EQ(hero->guns[21], 300);
    EXPECT_EQ(hero->inGameClips[21], 30);
    EXPECT_TRUE(saves.exists("Hero.plist"));
    hero->guns[20] = 7;
    EXPECT_TRUE(profile->armTempUseGun(20));
    EXPECT_EQ(hero->guns[20], 7);  // gun 20 keeps its stock
    // The free rounds go to gun 20 and are added to what it has: 7 + 1000.
    profile->giveFreeMp5();
    EXPECT_EQ(hero->guns[20], 1007);
}

TEST_F(EconomyTest, CurrenciesRelivesAndExperience) {
    // An exchange turns 10 diamonds into 1000 gold, and a relive costs 20. Starting from 29, one
    // exchange leaves 19, one too few for the relive.
    setBalance(0, 29);
    EXPECT_TRUE(profile->exchangeGold());
    EXPECT_EQ(profile->getGold(), 1000);
    EXPECT_EQ(profile->getDiamond(), 19);
    EXPECT_FALSE(profile->reliveTakeDiamond());
    setBalance(0, 20);
    EXPECT_TRUE(profile->reliveTakeDiamond());
    EXPECT_EQ(profile->getDiamond(), 0);
    EXPECT_FALSE(profile->exchangeGold());
    EXPECT_TRUE(saves.exists("Hero.plist"));

    profile->checkResult(1055, 0);
    EXPECT_EQ(hero->rank, 3);
    EXPECT_EQ(hero->totalExp.value(), 1055);
    profile->updateProgress(2, 4);
    profile->updateExpertProgress(1, 2);
    profile->updateHeroSurviveData(12, 3400);
    profile->changeName("Rex");
    EXPECT_EQ(hero->season, 2);
    EXPECT_EQ(hero->expertLevel, 2);
    EXPECT_EQ(hero->surviveRank, 12);
    EXPECT_EQ(hero->name, "Rex");
}

TEST_F(EconomyTest, RewardTypesOneToTwelve) {
    // measure reads the value a reward should move, and expectedChange is the difference it must
    // make. Rows 7 to 10 hand over a gun, so their change is the gun's own number of rounds and
    // not num.
    struct Case {
        int type, num;
        std::function<int(DataCenter&)> measure;
        int expectedChange;
    };
    // The id is captured by value because the returned function outlives the call that made it.
    auto gunStock = [](int gunId) { return [gunId](DataCenter& p) { return p.getGunBullets(gunId); }; };
    auto item = [](int itemId) { return [itemId](DataCenter& p) { return p.getOwnItems(itemId); }; };
    auto pieces = [](int gunId) { return [gunId](DataCenter& p) { return p.getUserData()->getGunPiece(gunId); }; };
    const Case kCases[] = {
        {1, 15, [](DataCenter& p) { return p.getDiamond(); }, 15},
        {2, 700, [](DataCenter& p) { return p.getGold(); }, 700},
        {3, 4, item(1), 4},
        {4, 2, item(3), 2},
        {5, 6, pieces(22), 6},
        {6, 3, pieces(61), 3},
        {7, 1, gunStock(42), 96},
        {8, 1, gunStock(87), 300},
        {9, 1, gunStock(80), 80},
        {10, 1, gunStock(69), 400},
        {11, 5, item(4), 5},
        {12, 1, [](DataCenter& p) { return p.hasUnlimitedAmmo() ? 1 : 0; }, 1},
        {13, 100, [](DataCenter& p) { return p.getGold() + p.getDiamond(); }, 0},
    };
    for (const Case& c : kCases) {
        // Read anew for every row, since all rows pay into the same profile and their effects add
        // up. The last row is a type that pays nothing, checked on gold and diamonds together.
        int before = c.measure(*profile);
        profile->giveItemByReward(c.type, c.num);
        EXPECT_EQ(c.measure(*profile) - before, c.expectedChange) << "reward type " << c.type;
    }
    EXPECT_FALSE(profile->heroChanged);  // callers save
    hero->guns[42] = 5;
    profile->giveItemByReward(7, 1);
    // The stock is replaced as in a purchase: 5 becomes 96, not 101.
    EXPECT_EQ(hero->guns[42], 96);  // an owned gun's stock is reset
}

// The price is 10 diamonds for each battle already played today, capped at 50: the first is free,
// the sixth costs 50 and so does the eighth.
TEST_F(EconomyTest, TdModePriceClimbsToItsCeiling) {
    // Priced before the new battle is counted: the second battle of the day sees one played.
    const int kExpected[] = {0, 10, 20, 30, 40, 50, 50, 50};
    for (int played = 0; played < 8; ++played) {
        profile->getDailyCycle().setCounter(DailyCycle::Counter::TodayPlayTdModeTimes, played);
        EXPECT_EQ(profile->getGoldModeCurrCostDiamond(), kExpected[played]) << played;
    }
}

// With nothing changed, an unforced save reports success without writing a file. Callers cannot
// take true as proof that one exists.
TEST_F(EconomyTest, SavingOnlyWhenChangedUnlessForced) {
    EXPECT_TRUE(profile->saveHeroData(false));
    EXPECT_FALSE(saves.exists("Hero.plist"));
    profile->changeName("Ann");
    EXPECT_TRUE(profile->saveHeroData(false));
    EXPECT_TRUE(saves.exists("Hero.plist"));
    EXPECT_FALSE(profile->heroChanged);
    profile->setLastGetYesterdayRewardStr("0");
    profile->setLastGetYesterdayRewardStr("");
    EXPECT_EQ(hero->lastGetYesterdayRewardDateStr, "");
    profile->setLastGetYesterdayRewardStr("20261222");
    HeroData saved;
    // No save call stands between the setter and this read, so the setter writes the file itself.
    ASSERT_TRUE(PlistWriter::read(saved, "Hero.plist"));
    EXPECT_EQ(saved.lastGetYesterdayRewardDateStr, "20261222");
}

TEST_F(EconomyTest, SettingsAreStoredAtOnce) {
    EXPECT_TRUE(profile->isEffectEnabled());
    EXPECT_TRUE(profile->isNotification());
    // A fresh profile has all four switches on. Turning three off makes a lost write visible, and
    // leaving vibration on shows that each is stored by itself.
    profile->setEffectEnabled(false);
    profile->setBackgroundMusicEnabled(false);
    profile->setNotification(false);
    profile->setVibrate(true);
    UserDefault::getInstance()->reload();  // what a relaunch reads
    buildProfile();
    EXPECT_FALSE(profile->isEffectEnabled());
    EXPECT_FALSE(profile->isBackgroundMusicEnabled());
    EXPECT_FALSE(profile->isNotification());
    EXPECT_TRUE(profile->isVibrate());
}

TEST_F(EconomyTest, BattleStateIsClearedForANewBattle) {
    // Everything is filled first, so that each check below sees a value that resetBattleState had
    // to clear.
    profile->battleTime = 12.5f;
    profile->isPaused = true;
    profile->battleHeroes[1] = *hero;
    profile->battleHeroIdentities[1] = 7;
    profile->battleStatistics[1].kills = 4;
    profile->resetBattleState();
    EXPECT_EQ(profile->battleTime, 0);
    EXPECT_FALSE(profile->isPaused);
    EXPECT_TRUE(profile->battleHeroes.empty());
    EXPECT_TRUE(profile->battleHeroIdentities.empty());
    EXPECT_TRUE(profile->battleStatistics.empty());
    EXPECT_EQ(profile->getCurrLanguage(), 1);
    EXPECT_TRUE(profile->isUnlockGun(999));
}

TEST_F(EconomyTest, FailedHeroSaveShowsATipAndStaysPending) {
    std::filesystem::create_directories(saves.path() + "Hero.plist/blocked");  // cannot be replaced by a file
    profile->changeName("Bea");
    EXPECT_FALSE(profile->saveHeroData(false));
    // The flag stays set after a failure, so the next unforced save tries again without a further
    // change.
    EXPECT_TRUE(profile->heroChanged);
    EXPECT_EQ(AndroidInterface::getInstance()->getLastTip(), ReadString::text("strID_baocunyonghushujuchucuo"));
    // The two files are written independently, and a failed hero file does not hold the other
    // back.
    EXPECT_TRUE(saves.exists("UserData.dat"));  // saved in any case
    std::filesystem::remove_all(saves.path() + "Hero.plist");
    EXPECT_TRUE(profile->saveHeroData(false));
    EXPECT_FALSE(profile->heroChanged);
}

TEST_F(EconomyTest, UnlimitedRoundsLeaveTheStockAsItWas) {
    hero->packs[HeroData::kUnlimitedAmmoPack] = 1;
    hero->guns[20] = 100;  // Clip 30
    hero->guns[21] = 0;
    hero->armedGuns[2] = 20;
    hero->armedGuns[3] = 21;
    profile->readyCurrHeroGuns();
    EXPECT_EQ(hero->inGameClips[20], 30);
    // Gun 21 has no rounds in stock and still gets a full magazine.
    EXPECT_EQ(hero->inGameClips[21], 30);
    hero->inGameClips[20] = 4;  // fired, and never fired
    // With unlimited rounds nothing flows back. Adding up the magazines would turn 100 into 104
    // and leave gun 21 with 30 rounds that it never had.
    hero->restoreClips();
    EXPECT_EQ(hero->guns[20], 100);
    EXPECT_EQ(hero->guns[21], 0);
    EXPECT_EQ(hero->inGameClips[20], 0);
}

// The slot is picked in this order: one that already holds the gun, then an empty open one, and
// with all open slots full, slot 2.
TEST_F(EconomyTest, AKeptTrialGunTakesAnOpenSlot) {
    hero->guns[20] = 7;
    hero->guns[21] = 3;
    hero->armedGuns[2] = 21;
    EXPECT_TRUE(profile->armTempUseGun(20));
    EXPECT_EQ(hero->armedGuns[2], 21);  // the bought gun stays armed
    EXPECT_EQ(hero->armedGuns[3], 20);
    EXPECT_EQ(hero->currSlotId, 3);
    EXPECT_TRUE(profile->armTempUseGun(20));  // already armed: the same slot
    EXPECT_EQ(hero->currSlotId, 3);
    EXPECT_EQ(hero->armedGuns[4], 0);

    hero->guns[22] = 30;
    // This also takes gun 20 out of its slot, so the next call has to look for a new one.
    hero->armedGuns[3] = 22;  // slots 2 and 3 full, 4 and 5 not bought
    EXPECT_TRUE(profile->armTempUseGun(20));
    EXPECT_EQ(hero->currSlotId, 2);
    EXPECT_EQ(hero->armedGuns[2], 20);
    EXPECT_EQ(hero->armedGuns[4], 0);
}

// Both slots share one magazine entry. Loading it twice would take 60 rounds from the stock but
// keep 30, and the restore would end at 70.
TEST_F(EconomyTest, AGunInTwoSlotsIsLoadedOnce) {
    hero->guns[20] = 100;
    profile->armGunAtSlot(20, 2);
    profile->armGunAtSlot(20, 3);
    profile->readyCurrHeroGuns();
    hero->restoreClips();
    EXPECT_EQ(hero->guns[20], 100);  // nothing lost between battle start and end
}
