/*
 * Runs the lucky draw as a chain of timed steps. A button handler checks the day's limit and the
 * diamonds, startSeries sets up one or five rolls, and startDraw picks a prize from the fall table
 * before the wheel moves. stepWheel then walks the light to that slot, and endDraw pays, saves and
 * either starts the next roll or leads to the result dialog. The flag rolling stays set from the
 * first roll to the last payment, and the handlers test it so that a second series cannot start in
 * between. The draw counters live in the profile's DailyCycle, the balance in its hero data.
 */
#include "scenes/LuckyScene.h"

#include <cstdio>

#include "combat/AudioPlayer.h"
#include "data/ReadString.h"
#include "data/TextFormatter.h"
#include "dialogs/RewardIcons.h"
#include "dialogs/SceneRoutes.h"
#include "engine/Blink.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/VisibleRect.h"
#include "entity/RandomNumbers.h"
#include "profile/DataCenter.h"

namespace {

using Counter = DailyCycle::Counter;

// The fall table is looked up with keys 1 to 25, as the counter modulo 25 plus one.
constexpr int kFallRows = 25;
// A prize index like drawnItem, not a reward type. It replaces a prize the player owns already,
// and it also resets the fall table when paid.
constexpr int kSubstitutePrize = 6;
// Steps beyond the shortest way to the prize: the wheel always turns at least once more.
constexpr int kExtraSteps = 19;
constexpr float kBlinkSeconds = 0.35f;
constexpr unsigned kBlinks = 5;
constexpr float kResultDelaySeconds = 1.0f;
constexpr float kPrizeSpacing = 75;
constexpr float kPrizeRowStart = -150;
constexpr float kPrizeScale = 0.8f;
constexpr const char* kRunningSound = "audio/sfx_slotRunning.mp3";
constexpr const char* kStopSound = "audio/sfx_slotStop.mp3";
constexpr const char* kOpenBoxSound = "audio/open_box.mp3";

// Prizes the player may own already: the gun (or the unlimited rounds) and when it is owned.
struct OwnablePrize {
    int rewardType;
    int gunId;  // 0: the unlimited ammunition
};
// Reward type 10 counts as owned with gun 69, type 8 with gun 87, and type 12 once the profile has
// unlimited ammunition.
constexpr OwnablePrize kOwnablePrizes[] = {{10, 69}, {8, 87}, {12, 0}};

bool isOwnablePrize(int type) {
    for (const OwnablePrize& prize : kOwnablePrizes)
        if (prize.rewardType == type) return true;
    return false;
}

// Asks the profile afresh at each call, so a gun paid earlier in a series of five already counts
// as owned for the next roll. Types outside the table are not owned, however often they are won.
bool isOwnedPrize(int type) {
    DataCenter* profile = DataCenter::getInstance();
    for (const OwnablePrize& prize : kOwnablePrizes) {
        if (prize.rewardType != type) continue;
        return prize.gunId == 0 ? profile->hasUnlimitedAmmo() : profile->isOwnGun(prize.gunId);
    }
    return false;
}

// Prize indices start at 1 while slots start at 0, so slot n shows prize n + 1. Null when the
// table has no such prize; otherwise the pointer refers to the profile's own entry and must not be
// deleted.
const LuckyItem* prizeOf(int index) {
    const auto& prizes = DataCenter::getInstance()->getLuckyItems();
    auto found = prizes.find(index);
    return found == prizes.end() ? nullptr : &found->second;
}

DailyCycle& daily() { return DataCenter::getInstance()->getDailyCycle(); }

// Slot 0 gives "LuckdrawUI_Prop_Btn01" and slot 9 "LuckdrawUI_Prop_Btn10".
std::string slotName(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "LuckdrawUI_Prop_Btn%02d", slot + 1);
    return name;
}

// A prize's picture with its amount below it.
ImageView* createItemShow(int type, int num) {
    ImageView* picture = ImageView::create();
    RewardIcons::show(picture, type);
    picture->setScale(kPrizeScale);
    Text* amount = Text::create(RewardIcons::amountText(num), "", 18);
    amount->setPosition(Vec2(picture->getContentSize().width / 2, -10));
    picture->addChild(amount);
    return picture;
}

// Switches touch and look together, so a button that cannot be used also looks that way.
void enable(Widget* button, bool enabled) {
    if (button == nullptr) return;
    button->setEnabled(enabled);
    button->setBright(enabled);
}

}  // namespace

Scene* LuckyScene::scene() { return sceneWith(create()); }

LuckyScene* LuckyScene::create() {
    auto* layer = new LuckyScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LuckyScene::init() {
    RewardIcons::load();
    if (!initWithLayout(kLayout)) return false;
    stretchOverVisibleArea("Image_Bg");
    swallowTouches();
    diamondLabel = findWidget("Label_Diamond");
    goldLabel = findWidget("Label_Gold");
    timesLabel = findWidget("Text_Tip_Times");
    drawPanel = findWidget("LuckdrawUI_Bg02");
    prizePanel = findWidget("LuckdrawUI_Get_Bg");
    if (drawPanel != nullptr) {
        oneButton = dynamic_cast<Button*>(seekNodeByName(drawPanel, "LuckdrawUI_Btn01"));
        freeButton = dynamic_cast<Button*>(seekNodeByName(drawPanel, "LuckdrawUI_Btn01_Free"));
        fiveButton = dynamic_cast<Button*>(seekNodeByName(drawPanel, "LuckdrawUI_Btn02"));
    }
    if (prizePanel != nullptr) prizePanel->setVisible(false);
    setLabel(findWidget("Button_Back"), ReadString::text("strID_fanhui"));
    setLabel(findWidget("Label_Title"), ReadString::text("strID_luckyTitle"));
    setLabel(freeButton, ReadString::text("strID_luckyFree"));
    setLabel(oneButton, ReadString::text("strID_luckyOne"));
    setLabel(fiveButton, ReadString::text("strID_luckyFive"));
    bindQuietly(findWidget("Button_Back"), [this] { touchBackCallback(); });
    bindWidget(findWidget("Money_Bg"), [this] {
        if (!rolling) SceneRoutes::push("ShopScene");
    });
    bindQuietly(freeButton, [this] { touchFreeCallback(); });
    bindQuietly(oneButton, [this] { touchDrawCallback(1); });
    bindQuietly(fiveButton, [this] { touchDrawCallback(kSeriesDraws); });

    const auto& prizes = DataCenter::getInstance()->getLuckyItems();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        auto* button = dynamic_cast<Button*>(findWidget(slotName(slot)));
        // Pushed even when null: the position in slotButtons is the slot number, and stepWheel and
        // refreshSlotPictures index all ten without a size check.
        slotButtons.push_back(button);
        if (button == nullptr) continue;
        // The slots are lamps, not controls: lightSlot uses their bright state as the light.
        button->setTouchEnabled(false);
        auto prize = prizes.find(slot + 1);
        if (prize == prizes.end()) continue;
        // Both looks get the same icon and amount; refreshSlotPictures later shows the one that
        // fits, "Prop02" for an owned prize.
        for (const char* look : {"Prop01", "Prop02"}) {
            Widget* picture = seekNodeByName(button, look);
            RewardIcons::show(dynamic_cast<ImageView*>(picture), prize->second.itemType);
            if (auto* amount = dynamic_cast<Text*>(picture ? seekNodeByName(picture, "Label_Num") : nullptr))
                amount->setString(RewardIcons::amountText(prize->second.num));
        }
        lightSlot(slot, slot == currentSlot);
    }
    // The free draw is simply the first of the day, so the free and the paid single button swap on
    // a counter of zero. This has to come before updateLabels, which may disable the paid button
    // again.
    bool freeToday = daily().getCounter(Counter::TodayPlayLuckyTimes) == 0;
    setShownAndEnabled(freeButton, freeToday);
    setShownAndEnabled(oneButton, !freeToday);
    refreshSlotPictures();
    updateLabels();
    setKeypadEnabled(true);
    return true;
}

// The shop can be pushed over this scene, so the balances are read again on the way back.
void LuckyScene::onEnter() {
    MenuLayer::onEnter();
    updateLabels();
}

// Held at zero, so a counter above the limit, such as 51, does not give a negative number.
int LuckyScene::remainingDraws() const {
    int today = daily().getCounter(Counter::TodayPlayLuckyTimes);
    return today <= kDrawsPerDay ? kDrawsPerDay - today : 0;
}

// The added one stands for the count startDraw makes before it looks up its row, so the two
// formulas must change together. A total of 0 gives row 2, and a total of 24 gives row 1.
int LuckyScene::nextFallRow() { return (daily().getCounter(Counter::TotalPlayLuckyTimes) + 1) % kFallRows + 1; }

void LuckyScene::lightSlot(int slot, bool lit) {
    if (slot >= 0 && slot < static_cast<int>(slotButtons.size()) && slotButtons[slot] != nullptr)
        slotButtons[slot]->setBright(lit);
}

void LuckyScene::refreshSlotPictures() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Button* button = slotButtons[slot];
        const LuckyItem* prize = prizeOf(slot + 1);
        if (button == nullptr || prize == nullptr) continue;
        bool owned = isOwnedPrize(prize->itemType);
        if (Widget* normal = seekNodeByName(button, "Prop01")) normal->setVisible(!owned);
        if (Widget* ownedLook = seekNodeByName(button, "Prop02")) ownedLook->setVisible(owned);
    }
}

void LuckyScene::updateLabels() {
    DataCenter* profile = DataCenter::getInstance();
    setLabel(diamondLabel, std::to_string(profile->getDiamond()));
    setLabel(goldLabel, std::to_string(profile->getGold()));
    int remaining = remainingDraws();
    setLabel(timesLabel, TextFormatter::fill(ReadString::text("strID_Luckytimes"), remaining));
    // This method disables but does not enable. With three draws left the series button goes dead
    // while the single one still works; at zero both do.
    if (remaining < kSeriesDraws) enable(fiveButton, false);
    if (remaining == 0) enable(oneButton, false);
}

void LuckyScene::touchFreeCallback() {
    if (rolling) return;
    playClick();
    setShownAndEnabled(freeButton, false);
    setShownAndEnabled(oneButton, true);
    startSeries(1);
}

// Serves the paid buttons and the dialog's offer to draw again, which is why it first closes an
// open result. Nothing is charged until the day's limit, the rolling flag and the balance have
// passed; too few diamonds end it silently.
void LuckyScene::touchDrawCallback(int draws) {
    closeRewardDialog();
    updateLabels();
    Button* button = draws == kSeriesDraws ? fiveButton : oneButton;
    if (remainingDraws() < draws) {
        enable(button, false);
        return;
    }
    if (rolling) return;
    int cost = draws == kSeriesDraws ? kSeriesCost : kSingleCost;
    DataCenter* profile = DataCenter::getInstance();
    if (profile->getDiamond() < cost) return;
    // The whole price is taken and saved before the first roll. The draws themselves are counted
    // one by one in startDraw.
    profile->getHeroData().diamond -= cost;
    profile->heroChanged = true;
    playBuy();
    profile->saveHeroData(true);
    updateLabels();
    playClick();
    startSeries(draws);
}

void LuckyScene::startSeries(int draws) {
    if (drawPanel != nullptr) drawPanel->setVisible(false);
    if (prizePanel != nullptr) prizePanel->setVisible(true);
    rollsLeft = draws;
    // The last series is kept until here because the result dialog is filled from it.
    seriesPrizes.clear();
    startDraw();
}

// Decides the prize of one roll completely before the light moves; the wheel only shows it. Both
// counters go up first, because the row is chosen from the total that includes this draw.
void LuckyScene::startDraw() {
    rolling = true;
    --rollsLeft;
    daily().addCounter(Counter::TodayPlayLuckyTimes);
    daily().addCounter(Counter::TotalPlayLuckyTimes);
    const auto& falls = DataCenter::getInstance()->getLuckyFalls();
    auto row = falls.find(daily().getCounter(Counter::TotalPlayLuckyTimes) % kFallRows + 1);
    drawnItem = 0;
    if (row != falls.end()) {
        // Each filled pair takes its rate off the random number, and the pair that brings it to
        // zero or below wins. With rates 0.5, 0.3 and 0.2 and a chance of 0.6, the first leaves
        // 0.1 and the second goes to -0.2, so the second item is drawn.
        double chance = RandFloat();
        for (int pair = 0; pair < LuckyFall::kPrizeSlots && drawnItem == 0; ++pair) {
            if (row->second.item[pair] == 0) continue;
            chance -= row->second.itemRate[pair];
            if (chance <= 0) drawnItem = row->second.item[pair];
        }
    }
    // Rates that do not add up to 1 are a data fault; the first prize keeps the draw going.
    if (drawnItem == 0) drawnItem = 1;
    // Swapped before the steps are counted, so the wheel stops on the slot of the prize that is
    // paid.
    const LuckyItem* prize = prizeOf(drawnItem);
    if (prize != nullptr && isOwnedPrize(prize->itemType)) drawnItem = kSubstitutePrize;
    seriesPrizes.push_back(drawnItem);
    // The index is one above its slot, so 19 extra steps are one short of two rounds and land on
    // slot drawnItem - 1. From slot 5 to prize 3 it takes 3 - 5 + 19 = 17 steps, and (5 + 17) % 10
    // is slot 2. The count lies between 11 and 29.
    stepsLeft = drawnItem - currentSlot + kExtraSteps;
    schedule([this](float dt) { stepWheel(dt); }, kStepSeconds, "wheel");
}

// Moves the light one slot per tick. The count drops before the test, so the last step still moves
// the light and then ends the schedule.
void LuckyScene::stepWheel(float) {
    --stepsLeft;
    lightSlot(currentSlot, false);
    currentSlot = (currentSlot + 1) % kSlotCount;
    lightSlot(currentSlot, true);
    if (stepsLeft > 0) {
        AudioPlayer::getInstance()->playEffect(kRunningSound);
        return;
    }
    unschedule("wheel");
    AudioPlayer::getInstance()->playEffect(kStopSound);
    Button* lit = slotButtons[currentSlot];
    // Payment waits for the blinking. The slot is made visible again first, so that it cannot stay
    // hidden after the effect; without a button the draw is paid directly.
    auto* blinkThenPay = Sequence::create(Blink::create(kBlinkSeconds, kBlinks), CallFunc::create([this, lit] {
                                              if (lit != nullptr) lit->setVisible(true);
                                              endDraw();
                                          }));
    if (lit != nullptr) lit->runAction(blinkThenPay);
    else endDraw();
}

// Pays after the wheel has stopped, then redraws the slots, since the prize just paid may now be
// owned. The prize panel is rebuilt from the whole series so far.
void LuckyScene::endDraw() {
    DataCenter* profile = DataCenter::getInstance();
    const LuckyItem* prize = prizeOf(drawnItem);
    if (prize != nullptr) {
        // A big prize starts the fall table again from its first rows.
        if (isOwnablePrize(prize->itemType) || drawnItem == kSubstitutePrize)
            daily().setCounter(Counter::TotalPlayLuckyTimes, 0);
        profile->giveItemByReward(prize->itemType, prize->num);
    }
    // Each prize goes to disk with the draw counters, so quitting mid-series loses neither the
    // prize nor the draw it used (and brings back no free draw).
    profile->heroChanged = true;
    profile->saveHeroData(true);
    profile->saveStatisticsData();
    refreshSlotPictures();
    if (prizePanel != nullptr) {
        prizePanel->removeAllChildren();
        addPrizePictures(prizePanel);
    }
    updateLabels();
    // Goes on with rolling still set, so the buttons stay locked between the rolls of a series.
    if (rollsLeft > 0) {
        startDraw();
        return;
    }
    rolling = false;
    runAction(Sequence::create(DelayTime::create(kResultDelaySeconds), CallFunc::create([this] { showSeriesResult(); })));
}

void LuckyScene::addPrizePictures(Node* parent) const {
    Size area = parent->getContentSize();
    for (size_t i = 0; i < seriesPrizes.size(); ++i) {
        const LuckyItem* prize = prizeOf(seriesPrizes[i]);
        if (prize == nullptr) continue;
        ImageView* picture = createItemShow(prize->itemType, prize->num);
        // Five prizes stand at -150, -75, 0, 75 and 150 around the middle, and a single one at 0.
        // The offset follows the position in the series, so a prize missing from the table leaves
        // a gap.
        float x = seriesPrizes.size() > 1 ? kPrizeSpacing * static_cast<float>(i) + kPrizeRowStart : 0;
        picture->setPosition(Vec2(area.width / 2 + x, area.height / 2));
        parent->addChild(picture);
    }
}

void LuckyScene::showSeriesResult() {
    if (prizePanel != nullptr) {
        prizePanel->setVisible(false);
        prizePanel->removeAllChildren();
    }
    if (drawPanel != nullptr) drawPanel->setVisible(true);
    DataCenter::getInstance()->saveHeroData(true);
    LuckyGetReward* dialog = LuckyGetReward::create(this);
    if (dialog == nullptr) return;
    if (Node* prizes = dialog->getPrizeNode()) addPrizePictures(prizes);
    // The offer repeats the size of the series, 1 or 5, which comes back as draws in
    // touchDrawCallback. After a free draw it is therefore a paid single one.
    dialog->offerAgain(static_cast<int>(seriesPrizes.size()));
    Size visible = VisibleRect::size();
    dialog->setPosition(Vec2(visible.width / 2 - 175, visible.height / 2 - 90));
    removeChildByTag(LuckyGetReward::kTag);
    addChild(dialog, 999, LuckyGetReward::kTag);
}

bool LuckyScene::closeRewardDialog() {
    Node* dialog = getChildByTag(LuckyGetReward::kTag);
    if (dialog == nullptr) return false;
    // Its own button may be what closes it: keep it alive to the end of the frame.
    dialog->retain();
    dialog->autorelease();
    dialog->removeFromParent();
    return true;
}

// With the result dialog open, back closes only the dialog; the next press leaves the scene. While
// the wheel runs, that press does nothing.
void LuckyScene::touchBackCallback() {
    if (closeRewardDialog()) {
        AudioPlayer::getInstance()->playEffect(kOpenBoxSound);
        updateLabels();
        return;
    }
    if (rolling) return;
    playClick();
    Director::getInstance()->popScene(SceneRoutes::kFadeSeconds);
}
