// The player's profile: the hero record's economy (guns, slots, items, purchases), progress,
// settings and the daily cycle. The tables are read in DataCenter.cpp, the saves written in
// DataCenterSaves.cpp.
#include "profile/DataCenter.h"

#include <algorithm>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "data/ReadString.h"
#include "startup/AndroidInterface.h"
#include "startup/UmengHelper.h"

namespace {

// Changes the player's profile: purchases, armed guns, magazines, rewards, settings, day changes
// and missions. Most operations work on hero_, where guns maps a gun id to its rounds in stock,
// armedGuns maps a slot to a gun id (0 for empty) and inGameClips holds the rounds loaded. Changes
// usually set heroChanged, and a later saveHeroData(false) writes them; a few operations save on
// the spot. A battle loads its magazines from stock through readyCurrHeroGuns and then follows
// hero_.currSlotId. Daily counters and claimed rewards live in dailyCycle_, which is saved
// separately from the hero.
constexpr int kFirstSlot = 1;
constexpr int kBuyableSlot4 = HeroData::kBuyableSlot4;
constexpr int kKeptGunSlot = 2;
constexpr int kBuyableSlot5 = HeroData::kBuyableSlot5;
constexpr int kGrenade = 1;
constexpr int kMedicalKit = 3;
constexpr int kFullscreenItem = 4;
constexpr int kFreeMp5Gun = 20;
constexpr int kFreeMp5Rounds = 1000;
constexpr int kTempGunKeepsStock = 20;
constexpr int kExchangeDiamonds = 10;
constexpr int kExchangeGold = 1000;
constexpr int kReliveDiamonds = 20;
constexpr int kDailyTopUpAtMost = 2;
constexpr int kDailyTopUpTo = 3;
constexpr int kSignInDay7 = 7;
constexpr int kSignInDay7Substitute = 8;
constexpr int kSignInDay7Gun = 80;
constexpr int kRewardDiamonds = 1;
constexpr int kRewardGold = 2;
constexpr int kSettingVibrateMilliseconds = 100;
constexpr const char* kEffectKey = "Effect";
constexpr const char* kMusicKey = "Music";
constexpr const char* kVibrateKey = "Vibrate";
constexpr const char* kNotificationKey = "Notification";

void storeSetting(const char* key, bool value) {
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey(key, value);
    store->flush();
}

// Looks up without inserting. That matters because a missing key and a stored 0 differ elsewhere:
// useItem answers 2 for the first and 1 for the second.
int valueOr0(const std::map<int, int>& map, int key) {
    auto entry = map.find(key);
    return entry == map.end() ? 0 : entry->second;
}

}  // namespace

int DataCenter::getGold() const { return hero_.gold.value(); }

int DataCenter::getDiamond() const { return hero_.diamond.value(); }

bool DataCenter::isOwnGun(int gunId) const { return hero_.ownsGun(gunId); }

int DataCenter::getGunBullets(int gunId) const { return valueOr0(hero_.guns, gunId); }

bool DataCenter::isUnlockGun(int) const { return true; }

// The trial slot counts too, and an id of 0 would match any empty slot.
bool DataCenter::isArmedGun(int gunId) const {
    return std::any_of(hero_.armedGuns.begin(), hero_.armedGuns.end(),
                       [&](const auto& slot) { return slot.second == gunId; });
}

bool DataCenter::haveArmedGun() const {
    return std::any_of(hero_.armedGuns.begin(), hero_.armedGuns.end(),
                       [](const auto& slot) { return slot.second > 0; });
}

// Also true when no gun is armed at all, since the count is then 0.
bool DataCenter::isOnlyOneGunArmed() const {
    return std::count_if(hero_.armedGuns.begin(), hero_.armedGuns.end(),
                         [](const auto& slot) { return slot.second > 0; }) <= 1;
}

const GunData* DataCenter::getSlotGun(int slot) const {
    auto entry = hero_.armedGuns.find(slot);
    if (entry == hero_.armedGuns.end() || entry->second <= 0) return nullptr;
    return &getGunData(entry->second);
}

int DataCenter::getOwnItems(int itemId) const { return valueOr0(hero_.items, itemId); }

bool DataCenter::isFullscreenAvaliable() const { return getOwnItems(kFullscreenItem) >= 1; }

bool DataCenter::hasUnlimitedAmmo() const { return hero_.hasUnlimitedAmmo(); }

int DataCenter::getGoldModeCurrCostDiamond() const {
    int played = dailyCycle_.getCounter(DailyCycle::Counter::TodayPlayTdModeTimes);
    // The first counted play costs the base, and each further one adds a step up to the cap. With
    // a base of 10, a step of 5 and a cap of 30, a counter of 3 gives 20 and a counter of 6 gives
    // 30 instead of 35.
    int cost = getConfigInt("goldModeCost") + getConfigInt("goldModeRasieCostEveryTime") * (played - 1);
    return std::min(cost, getConfigInt("goldModeMaxCost"));
}

int DataCenter::getCurrLanguage() {
    // 0 means that no language has been chosen yet; the device decides once and the answer sticks
    // until setLanguage changes it.
    if (language_ == 0) language_ = AndroidInterface::getInstance()->isZh() ? 1 : 2;
    return language_;
}

// Unlike getGunData this stays silent and answers null for an unknown id, so the shop methods can
// refuse before any currency is taken.
const GunData* DataCenter::findGun(int gunId) const {
    auto gun = tables_.guns.find(gunId);
    return gun == tables_.guns.end() ? nullptr : &gun->second;
}

int DataCenter::buyGun(int gunId) {
    const GunData* gun = findGun(gunId);
    if (!gun) return 3;
    // A diamond price of 1 or more decides the currency alone; the gold price counts only when
    // there is none.
    bool paidInDiamonds = gun->diamondPrice >= 1;
    if (paidInDiamonds) {
        if (getDiamond() < gun->diamondPrice) return 1;
        hero_.diamond -= gun->diamondPrice;
    } else {
        if (getGold() < gun->goldPrice) return 2;
        hero_.gold -= gun->goldPrice;
    }
    // A purchase sets the stock to buyClipNum, whereas buyBullet adds to what is there.
    hero_.guns[gunId] = gun->buyClipNum;
    UmengHelper::buy("buyGun_" + gun->getName(), 1, paidInDiamonds ? gun->diamondPrice : gun->goldPrice);
    heroChanged = true;
    return 0;
}

int DataCenter::buyGunUseFragment(int gunId) {
    const GunData* gun = findGun(gunId);
    if (!gun) return 3;
    // The fragments are checked before any are consumed, so a refusal leaves both the fragments
    // and the gun's stock as they were.
    if (userData_->getGunPiece(gunId) < gun->FragmentNums) return 1;
    userData_->consumGunPiece(gunId, gun->FragmentNums);
    hero_.guns[gunId] = gun->buyClipNum;
    heroChanged = true;
    return 0;
}

bool DataCenter::buyBullet(int gunId) {
    const GunData* gun = findGun(gunId);
    if (!gun || getGold() < gun->buyClipPrice) return false;
    hero_.gold -= gun->buyClipPrice;
    hero_.guns[gunId] += gun->buyClipNum;
    UmengHelper::buy("buyBullet_" + gun->getName(), gun->buyClipNum, gun->buyClipPrice);
    heroChanged = true;
    return true;
}

int DataCenter::buyItem(int itemId) {
    auto found = tables_.items.find(itemId);
    if (found == tables_.items.end()) return 3;
    const ItemData& item = found->second;
    // Only the fullscreen item is paid for in diamonds. The codes for a short balance are the
    // reverse of buyGun's: here 1 is gold and 2 is diamonds.
    if (itemId == kFullscreenItem) {
        if (getDiamond() < item.buyPrice) return 2;
        hero_.diamond -= item.buyPrice;
    } else {
        if (getGold() < item.buyPrice) return 1;
        hero_.gold -= item.buyPrice;
    }
    hero_.items[itemId] += item.buyNum;
    UmengHelper::buy("buy_" + item.getName(), item.buyNum, item.buyPrice);
    // The purchase stands even without a statistics record; only its count is left out.
    if (statData_) statData_->addItemPurchase(itemId);
    heroChanged = true;
    return 0;
}

bool DataCenter::buyGunSlot(int slot) {
    if (slot != kBuyableSlot4 && slot != kBuyableSlot5) return false;
    // The reference picks the flag of the slot being sold, so the checks and the payment below
    // serve both slots.
    int& bought = slot == kBuyableSlot4 ? hero_.isBoughtSlot4 : hero_.isBoughtSlot5;
    // A slot is bought once: a second purchase would take the diamonds for nothing.
    if (bought != 0) return false;
    if (getDiamond() < kSlotPrice) return false;
    bought = 1;
    hero_.diamond -= kSlotPrice;
    heroChanged = true;
    // Slots are written at once, while buyGun, buyBullet and buyItem leave the save to their
    // callers.
    saveHeroData(false);
    return true;
}

// Takes the lowest empty slot, since the map runs in key order. Only slots that already have a key
// are considered; the trial slot and slots still for sale are passed over. With slot 1 taken and
// slots 2 and 3 empty, the gun goes to 2. False when nothing is free.
bool DataCenter::armGun(int gunId) {
    for (auto& [slot, armed] : hero_.armedGuns) {
        if (slot == kTrialSlot || !isOpenSlot(slot) || armed != 0) continue;
        armed = gunId;
        heroChanged = true;
        return true;
    }
    return false;
}

bool DataCenter::armGunAtSlot(int gunId, int slot) {
    // The first slot cannot be reassigned here; any other slot simply has its gun replaced.
    if (slot == kFirstSlot) return false;
    hero_.armedGuns[slot] = gunId;
    heroChanged = true;
    return true;
}

bool DataCenter::unArmGun(int gunId) {
    for (auto& [slot, armed] : hero_.armedGuns) {
        if (armed != gunId) continue;
        // The slot keeps its key with a 0, which is what armGun looks for. Only the lowest slot
        // holding the gun is emptied, so a gun armed twice stays in the other one.
        armed = 0;
        heroChanged = true;
        return true;
    }
    return false;
}

void DataCenter::readyCurrHeroGuns() {
    // A gun armed in two slots is loaded once; loading it again would drop the first magazine.
    std::set<int> loadedGuns;
    for (const auto& [slot, gunId] : hero_.armedGuns) {
        if (gunId <= 0 || !loadedGuns.insert(gunId).second) continue;
        auto stock = hero_.guns.find(gunId);
        if (stock == hero_.guns.end()) continue;
        // Unlimited rounds load for free, as every reload does; the stock stays as it was.
        if (hero_.hasUnlimitedAmmo()) {
            hero_.inGameClips[gunId] = getGunData(gunId).Clip;
            continue;
        }
        // Rounds move from stock into the magazine, never more than there are. With a Clip of 30,
        // a stock of 100 becomes 30 loaded and 70 left, and a stock of 25 becomes 25 loaded and 0
        // left.
        int loaded = std::min(stock->second, getGunData(gunId).Clip);
        hero_.inGameClips[gunId] = loaded;
        stock->second -= loaded;
    }
    heroChanged = true;
}

// Not a plain getter: when the current slot is empty or missing, it moves currSlotId to the lowest
// armed slot. With no gun armed the slot stays as it is and the lookup is made for id 0.
const GunData& DataCenter::getCurrSlotGunDataInGame() {
    if (valueOr0(hero_.armedGuns, hero_.currSlotId) <= 0) {
        for (const auto& [slot, gunId] : hero_.armedGuns) {
            if (gunId <= 0) continue;
            hero_.currSlotId = slot;
            break;
        }
    }
    return getGunData(valueOr0(hero_.armedGuns, hero_.currSlotId));
}

int DataCenter::getCurrSlotGunRemainClipsInGame() {
    // Going through the lookup above may move the current slot first. A gun that was never loaded
    // counts as 0 rounds.
    return valueOr0(hero_.inGameClips, getCurrSlotGunDataInGame().id);
}

// The rounds left in stock, which do not include those already in the magazine.
int DataCenter::getCurrSlotOwnClips() { return getGunBullets(getCurrSlotGunDataInGame().id); }

const GunData* DataCenter::walkSlots(int* slot, bool upwards) const {
    // The map is copied into a vector because the walk needs positions: slot numbers may have
    // gaps, positions do not.
    std::vector<std::pair<int, int>> slots(hero_.armedGuns.begin(), hero_.armedGuns.end());
    int count = static_cast<int>(slots.size());
    auto current = std::find_if(slots.begin(), slots.end(), [&](const auto& entry) { return entry.first == hero_.currSlotId; });
    // A current slot that is not a key: every slot is looked at once.
    int start = current != slots.end() ? static_cast<int>(current - slots.begin()) : (upwards ? -1 : count);
    for (int step = 1; step <= count; ++step) {
        // Adding count before the second remainder keeps the index in range, since a negative
        // remainder stays negative in C++. With 4 slots, one step down from position 0 gives -1,
        // then 3.
        int index = ((start + (upwards ? step : -step)) % count + count) % count;
        const auto& [slotId, gunId] = slots[index];
        // Back at the starting slot, every other slot has been found empty, so there is nothing to
        // change to.
        if (slotId == hero_.currSlotId) return nullptr;
        if (gunId <= 0) continue;
        if (slot) *slot = slotId;
        return &getGunData(gunId);
    }
    return nullptr;
}

const GunData* DataCenter::getLeftGunData(int* slot) const { return walkSlots(slot, true); }

const GunData* DataCenter::getRightGunData(int* slot) const { return walkSlots(slot, false); }

bool DataCenter::changeGun(bool upwards) {
    int slot = 0;
    // The current slot moves only when another gun was found, so a failed change leaves the
    // player's gun in hand.
    if (!walkSlots(&slot, upwards)) return false;
    hero_.currSlotId = slot;
    return true;
}

bool DataCenter::changeLeftGun() { return changeGun(true); }

bool DataCenter::changeRightGun() { return changeGun(false); }

// From trial slot 6 this steps to the next armed slot towards lower numbers. It answers false when
// there is no other gun to fall back on.
bool DataCenter::tryGunOver() { return changeRightGun(); }

bool DataCenter::tryGun(int gunId, int rounds) {
    if (!findGun(gunId)) return false;
    hero_.armedGuns[kTrialSlot] = gunId;
    // The trial rounds go straight into the magazine. No stock is touched and the gun is not added
    // to the owned ones, and the hero is not marked as changed.
    hero_.inGameClips[gunId] = rounds;
    hero_.currSlotId = kTrialSlot;
    return true;
}

// Turns a gun that was tried into a regular one. It must be owned already, so the caller has to
// grant it first; otherwise nothing changes.
bool DataCenter::armTempUseGun(int gunId) {
    if (!isOwnGun(gunId)) return false;
    const GunData& gun = getGunData(gunId);
    hero_.armedGuns[kTrialSlot] = 0;
    hero_.currSlotId = slotForKeptGun(gunId);
    hero_.armedGuns[hero_.currSlotId] = gunId;
    // Gun 20 is the one giveFreeMp5 adds 1000 rounds to; setting its stock to a single purchase
    // would throw those away.
    if (gunId != kTempGunKeepsStock) hero_.guns[gunId] = gun.buyClipNum;
    hero_.inGameClips[gunId] = gun.Clip;
    heroChanged = true;
    saveHeroData(false);
    return true;
}

int DataCenter::slotForKeptGun(int gunId) const {
    // Looking for the gun itself first keeps it from being armed twice. This pass accepts slot 1
    // as well, which the search for an empty slot leaves out.
    for (const auto& [slot, armed] : hero_.armedGuns)
        if (slot != kTrialSlot && armed == gunId) return slot;
    for (const auto& [slot, armed] : hero_.armedGuns)
        if (slot != kFirstSlot && slot != kTrialSlot && armed == 0 && isOpenSlot(slot)) return slot;
    // Every slot is taken: the kept gun goes where the first bought gun sits.
    return kKeptGunSlot;
}

bool DataCenter::isOpenSlot(int slot) const {
    return hero_.ownsSlot(slot);
}

void DataCenter::giveFreeMp5() {
    if (!findGun(kFreeMp5Gun)) return;  // a data fault that validate-data reports
    // The rounds are added to any stock the player already has, starting from 0 when there is
    // none.
    hero_.guns[kFreeMp5Gun] += kFreeMp5Rounds;
    heroChanged = true;
}

bool DataCenter::buyCurrWeaponClipInGame() {
    // The gun is the one the lookup settles on, so the current slot may move before the purchase.
    // The rounds go to stock, not into the magazine.
    const GunData& gun = getCurrSlotGunDataInGame();
    if (getGold() < gun.buyClipPrice) return false;
    hero_.guns[gun.id] += gun.buyClipNum;
    hero_.gold -= gun.buyClipPrice;
    UmengHelper::buy("buyBulletInGame_" + gun.getName(), gun.buyClipNum, gun.buyClipPrice);
    heroChanged = true;
    return true;
}

int DataCenter::useItem(int itemId) {
    auto item = hero_.items.find(itemId);
    if (item == hero_.items.end()) return 2;
    if (item->second <= 0) return 1;
    --item->second;
    const ItemData& data = getItemData(itemId);
    // The reported price is for a single piece, rounded down: a pack of 3 for 500 gives 166. The
    // check on buyNum avoids a division by zero.
    UmengHelper::use("use_" + data.getName(), 1, data.buyNum > 0 ? data.buyPrice / data.buyNum : 0);
    if (statData_) statData_->addItemUse(itemId, levelKey());
    heroChanged = true;
    return 0;
}

// Trades 10 diamonds for 1000 gold, or does nothing when there are fewer. The hero is only marked
// as changed; the caller saves.
bool DataCenter::exchangeGold() {
    if (getDiamond() < kExchangeDiamonds) return false;
    hero_.diamond -= kExchangeDiamonds;
    hero_.gold += kExchangeGold;
    heroChanged = true;
    return true;
}

bool DataCenter::reliveTakeDiamond() {
    if (getDiamond() < kReliveDiamonds) return false;
    hero_.diamond -= kReliveDiamonds;
    heroChanged = true;
    // The payment is written immediately, unlike the gold exchange, which waits for a later save.
    saveHeroData(false);
    return true;
}

void DataCenter::checkResult(int exp, int) {
    // The old rank is kept because updateRank overwrites it; the new level is reported only when
    // it has risen.
    int rankBefore = hero_.rank;
    hero_.totalExp += exp;
    hero_.updateRank();
    if (hero_.rank > rankBefore) UmengHelper::setUserLevel(hero_.rank);
    heroChanged = true;
}

// The pair is stored without comparing it to the old one, so the caller must pass only real
// progress. Type 3 achievements are judged by these two values.
void DataCenter::updateProgress(int season, int level) {
    hero_.season = season;
    hero_.level = level;
    heroChanged = true;
}

void DataCenter::updateExpertProgress(int season, int level) {
    hero_.expertSeason = season;
    hero_.expertLevel = level;
    heroChanged = true;
}

void DataCenter::updateHeroSurviveData(int rank, int value) {
    hero_.surviveRank = rank;
    hero_.surviveValue = value;
    heroChanged = true;
}

void DataCenter::changeName(const std::string& name) {
    hero_.name = name;
    // The name store set up in initGunData saves without force right after this call, so the write
    // depends on this mark.
    heroChanged = true;
}

void DataCenter::giveGun(int gunId, int clips) {
    if (const GunData* gun = findGun(gunId)) hero_.guns[gunId] = clips * gun->buyClipNum;
}

// The hero is not marked as changed here, so a caller must set heroChanged or force the save, or
// the reward may not reach the disk. Gun rewards ignore num, and unknown types pay nothing.
void DataCenter::giveItemByReward(int type, int num) {
    switch (type) {
        case 1: hero_.diamond += num; break;
        case 2: hero_.gold += num; break;
        case 3: hero_.items[kGrenade] += num; break;
        case 4: hero_.items[kMedicalKit] += num; break;
        // Gun fragments belong to the user data, not to the hero record.
        case 5: if (userData_) userData_->addGunPiece(22, num); break;
        case 6: if (userData_) userData_->addGunPiece(61, num); break;
        case 7: giveGun(42, 1); break;
        case 8: giveGun(87, 1); break;
        // This gun comes with four purchases' worth of rounds: a buyClipNum of 100 gives a stock
        // of 400.
        case 9: giveGun(80, 4); break;
        case 10: giveGun(69, 1); break;
        case 11: hero_.items[kFullscreenItem] += num; break;
        case 12: hero_.packs[HeroData::kUnlimitedAmmoPack] = 1; break;
        default: break;
    }
}

void DataCenter::loadSettings() {
    UserDefault* store = UserDefault::getInstance();
    // A setting that was never stored counts as switched on.
    effect_ = store->getBoolForKey(kEffectKey, true);
    music_ = store->getBoolForKey(kMusicKey, true);
    vibrate_ = store->getBoolForKey(kVibrateKey, true);
    notification_ = store->getBoolForKey(kNotificationKey, true);
}

void DataCenter::setEffectEnabled(bool enabled) {
    effect_ = enabled;
    storeSetting(kEffectKey, enabled);
    // The flag alone would not silence effects that are already playing.
    if (!enabled) AudioEngine::getInstance()->stopAllEffects();
}

void DataCenter::setBackgroundMusicEnabled(bool enabled) {
    music_ = enabled;
    storeSetting(kMusicKey, enabled);
    if (enabled)
        AudioEngine::getInstance()->resumeBackgroundMusic();
    else
        AudioEngine::getInstance()->pauseBackgroundMusic();
}

void DataCenter::setVibrate(bool enabled) {
    vibrate_ = enabled;
    storeSetting(kVibrateKey, enabled);
    // Switching vibration on gives a short sample of it at once.
    if (enabled) AndroidInterface::getInstance()->vibrator(kSettingVibrateMilliseconds);
}

void DataCenter::setNotification(bool enabled) {
    notification_ = enabled;
    storeSetting(kNotificationKey, enabled);
}

void DataCenter::loadStatisticsData() { dailyCycle_.loadStatisticsData(); }

void DataCenter::saveStatisticsData() { dailyCycle_.saveStatisticsData(); }

std::string DataCenter::getLocalTodayTimeStr() const { return Clock::getInstance()->localDateText(); }

void DataCenter::resetDataIfDifferentDay() {
    std::string today = getLocalTodayTimeStr();
    // Any difference in the date text counts as a new day, whether the clock went forwards or
    // backwards.
    if (today == dailyCycle_.getLocalTodayTimeStr()) return;
    dailyCycle_.clearDailyCounters();
    // A free supply of fullscreen items each day; saved with the next hero save.
    if (getOwnItems(kFullscreenItem) <= kDailyTopUpAtMost) {
        hero_.items[kFullscreenItem] = kDailyTopUpTo;
        heroChanged = true;
    }
    // Without the user data the new date is not stored, so the next call still sees a different
    // day and goes through the reset again.
    if (!userData_) return;
    dailyCycle_.setLocalTodayTimeStr(today);
    dailyCycle_.setOnlineSeconds(0);
    // Only kind 1, the daily missions, can be claimed anew; claimed achievements stay claimed.
    dailyCycle_.getMissionRewardsGot(1).clear();
    saveStatisticsData();
    userData_->clearIfDifferentDay();
    dailyCycle_.storeOnlineTime();
    UserDefault::getInstance()->flush();
}

// Pausing a running battle on the way out is left to the battle scene, which the profile does not
// know; the background routine saves the hero right after this.
void DataCenter::enterBg() {
    dailyCycle_.storeOnlineTime();
    saveStatisticsData();
    if (statData_) statData_->saveData();
}

void DataCenter::enterFg() {
    // The stored online time is read first, so that on a new day the reset has the last word and
    // the count starts from 0.
    dailyCycle_.loadOnlineTime();
    resetDataIfDifferentDay();
}

void DataCenter::updateCountDown(float dt) { dailyCycle_.addOnlineSeconds(dt); }

void DataCenter::setToday(int year, int month, int day) { dailyCycle_.setToday(year, month, day); }

bool DataCenter::isGetTodayDailyAward() const { return dailyCycle_.isGetTodayDailyAward(); }

int DataCenter::getDailyDays() const { return dailyCycle_.getDailyDays(); }

int DataCenter::getDailyRewardRow(int day) const {
    return day == kSignInDay7 && isOwnGun(kSignInDay7Gun) ? kSignInDay7Substitute : day;
}

Reward DataCenter::getTodayDailyAward() {
    int day = getDailyDays();
    // The row is settled before anything is paid. If the payout included gun 80, asking again
    // afterwards on day 7 would answer 8.
    int row = getDailyRewardRow(day);
    auto found = tables_.dailyRewards.find(row);
    Reward reward;
    if (found != tables_.dailyRewards.end()) reward = {found->second.itemId, found->second.num};
    else std::fprintf(stderr, "hordefire: data/DailyRewards.xml has no row %d\n", row);
    giveItemByReward(reward.type, reward.num);
    // The sign-in is recorded under the day, not the row, so the substitute row 8 still counts as
    // day 7.
    dailyCycle_.recordSignIn(day);
    // The save is forced because giveItemByReward does not mark the hero as changed.
    saveHeroData(true);
    dailyCycle_.storeSignInDates();
    UserDefault::getInstance()->flush();
    AndroidInterface::getInstance()->showToast(ReadString::text("strID_qiandaochengong").c_str());
    AndroidInterface::getInstance()->showGetItemPop(reward.type, reward.num);
    return reward;
}

std::optional<int> DataCenter::missionCounter(int kind, int type) const {
    using Counter = DailyCycle::Counter;
    struct CountingType {
        int type;
        std::optional<Counter> daily;
        Counter total;
    };
    // Each row links a mission type to today's counter and the lifetime one. Type 4 has no daily
    // counter, so as a daily mission it yields nothing, just like a type that is not listed.
    static const CountingType kCountingTypes[] = {
        {2, Counter::TodayToplistScore, Counter::TotalToplistScore},
        {4, std::nullopt, Counter::TotalDeadTimes},
        {7, Counter::TodayKillNum, Counter::TotalKillNum},
    };
    for (const CountingType& entry : kCountingTypes) {
        if (entry.type != type) continue;
        if (kind == kAchievementKind) return dailyCycle_.getCounter(entry.total);
        if (entry.daily) return dailyCycle_.getCounter(*entry.daily);
    }
    return std::nullopt;
}

bool DataCenter::getMissionProgress(int kind, int id, std::string& text) const {
    const DailyMissionData& mission = missionRow(kind, id);
    std::optional<int> counter = missionCounter(kind, mission.type);
    if (!counter) return false;
    char progress[64];
    // The counter is not capped at the target, so 12 kills towards 10 read "12/10". When a mission
    // does not count, the text is left untouched.
    std::snprintf(progress, sizeof progress, "%d/%d", *counter, mission.value);
    text = progress;
    return true;
}

bool DataCenter::isCompleteMission(int kind, int id) const {
    const DailyMissionData& mission = missionRow(kind, id);
    if (std::optional<int> counter = missionCounter(kind, mission.type)) return *counter >= mission.value;
    // Types without a counter can be completed only as achievements.
    if (kind != kAchievementKind) return false;
    switch (mission.type) {
        // Season and level become one running number with 8 levels to a season: season 2, level 3
        // gives 11. The comparison is strict, so a target of 10 is met and a target of 11 is not.
        case 3: return mission.value < (hero_.season - 1) * 8 + hero_.level;
        case 6: return isOwnGun(mission.value);
        case 9: return mission.value < (hero_.expertSeason - 1) * 8 + hero_.expertLevel;
        default: return false;
    }
}

bool DataCenter::isGotMissionReward(int kind, int id) const {
    return valueOr0(dailyCycle_.getMissionRewardsGot(kind), id) == 1;
}

// Every call pays, so the caller must first make sure that the mission is complete and its reward
// not yet claimed.
Reward DataCenter::getDailyMissionReward(int kind, int id) {
    const DailyMissionData& mission = missionRow(kind, id);
    // Diamonds take precedence; gold is paid only when the row offers no diamonds.
    Reward reward = mission.diamond >= 1 ? Reward{kRewardDiamonds, mission.diamond} : Reward{kRewardGold, mission.gold};
    giveItemByReward(reward.type, reward.num);
    AndroidInterface::getInstance()->showGetItemPop(reward.type, reward.num);
    dailyCycle_.getMissionRewardsGot(kind)[id] = 1;
    // giveItemByReward leaves the mark unset, and the unforced save below would otherwise skip the
    // hero file.
    heroChanged = true;
    // The payout goes to disk with the claimed flag: a player who quits now keeps both.
    saveHeroData(false);
    saveStatisticsData();
    return reward;
}

BattleStatistics& DataCenter::heroBattleStatistics() {
    const auto identity = battleHeroIdentities.find(hero_.id);
    // Without a registered entity identity the hero's own id serves as the key. The index operator
    // creates the record on first use.
    return battleStatistics[identity != battleHeroIdentities.end() ? identity->second : hero_.id];
}

const BattleStatistics* DataCenter::findHeroBattleStatistics() const {
    const auto identity = battleHeroIdentities.find(hero_.id);
    // The key must be chosen exactly as in heroBattleStatistics, or the two would speak of
    // different records. Nothing is created here.
    const auto record = battleStatistics.find(identity != battleHeroIdentities.end() ? identity->second : hero_.id);
    return record != battleStatistics.end() ? &record->second : nullptr;
}

// The chosen mode, season and level are kept, since they describe the battle about to start; only
// what the last battle gathered is dropped.
void DataCenter::resetBattleState() {
    battleHeroes.clear();
    battleHeroIdentities.clear();
    battleStatistics.clear();
    battleTime = 0;
    isPaused = false;
}
