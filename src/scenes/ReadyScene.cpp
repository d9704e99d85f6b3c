/*
 * Builds the preparation screen before a battle, where items are bought and the goals are shown.
 * init loads the layout, binds the buttons and then fills the labels from DataCenter, which holds
 * the gold, the owned items and the chosen mode and level. A purchase goes through touchBuy, which
 * changes the profile and then reads the labels afresh from it. Starting leads to GameScene, while
 * going back depends on the current mode.
 */
#include "scenes/ReadyScene.h"

#include <cstdlib>

#include "battle/GameScene.h"
#include "combat/AudioPlayer.h"
#include "data/TextFormatter.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "profile/DataCenter.h"
#include "startup/AndroidInterface.h"

namespace {

// The buy buttons, their item and where the owned count shows.
struct ItemButton {
    const char* button;
    int itemId;
    const char* ownedLabel;
};
constexpr ItemButton kItemButtons[] = {
    {"ReadyUI_Buy_Grenade_Btn", ReadyScene::kGrenade, "Prop_Grenade_Num"},
    {"ReadyUI_Buy_Health_Btn", ReadyScene::kMedicalKit, "Prop_Health_Num"},
    {"ReadyUI_Buy_Fullscreen_Btn", ReadyScene::kFullscreen, "Prop_Fullscreen_Num"},
};

DataCenter* profile() { return DataCenter::getInstance(); }

// The modes that play a season's level; only these show star goals and a level title.
bool isLevelMode(int mode) { return mode == 1 || mode == 2; }

std::string number(int value) { return TextFormatter::fill("%d", value); }

}  // namespace

Scene* ReadyScene::scene() { return sceneWith(create()); }

ReadyScene* ReadyScene::create() {
    auto* layer = new ReadyScene();
    if (!layer->init()) {
        // Drops the reference held since construction, so a layer whose layout failed to load is
        // not leaked.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ReadyScene::init() {
    // Everything below looks widgets up by name, so the layout has to be loaded first.
    if (!initWithLayout("ui/ReadyScene.csb")) return false;
    bindButton("Button_Back", [this] { touchBack(); });
    bindButton("Button_Start", [this] { touchStart(); });
    // The id is copied into the listener, which runs long after this loop has ended.
    for (const ItemButton& item : kItemButtons) bindButton(item.button, [this, id = item.itemId] { touchBuy(id); });
    setFixedTexts();

    DataCenter* data = profile();
    setChildLabel("ReadyUI_Buy_Grenade_Btn", "Num", number(data->getItemData(kGrenade).buyPrice));
    setChildLabel("ReadyUI_Buy_Health_Btn", "Num", number(data->getItemData(kMedicalKit).buyPrice));
    updateFullscreenState();
    startTips();
    showStarGoals();
    updateGold();
    return true;
}

void ReadyScene::setFixedTexts() {
    setLabel("Button_Back", text("strID_fanhui"));
    setLabel("Button_Start", text("strID_kaishiyouxi"));
    setChildLabel("Ready_Title_Bg", "Ready_Title_Txt", text("strID_daojutuijian"));
    setChildLabel("ReadyUI_Prop_Bg02", "ReadyUI_Txt01", text("strID_shoulei"));
    setChildLabel("ReadyUI_Prop_Bg03", "ReadyUI_Txt01", text("strID_yiliaobao"));
    setChildLabel("ReadyUI_Prop_Bg01", "ReadyUI_Txt01", profile()->getItemData(kFullscreen).getName());
    for (const ItemButton& item : kItemButtons) setChildLabel(item.button, "Buy_Txt", text("strID_goumai"));
}

// Searches below the parent only, because names such as "Num", "Buy_Txt" and "ReadyUI_Txt01" occur
// under several parents. A missing parent or child, or a child that is not a Text, is skipped.
void ReadyScene::setChildLabel(const std::string& parent, const std::string& child, const std::string& value) {
    Widget* holder = findWidget(parent);
    if (auto* label = dynamic_cast<Text*>(holder ? seekNodeByName(holder, child) : nullptr)) label->setString(value);
}

void ReadyScene::startTips() {
    // The keys count from 1 while tips counts from 0: "strID_tips_1" is stored at index 0. This
    // runs once per screen, from init, so tips holds exactly kTipCount entries.
    for (int i = 1; i <= kTipCount; ++i) tips.push_back(text(TextFormatter::fill("strID_tips_%d", i)));
    Text* label = findText("Label_Tips");
    if (label == nullptr) return;
    label->setString(text("strID_tongguantips"));
    // The delay comes first, so the opening text stays for kTipSeconds before a tip replaces it.
    label->runAction(RepeatForever::create(Sequence::create(DelayTime::create(kTipSeconds), CallFunc::create([this, label] {
        // The remainder lies between 0 and kTipCount - 1, within tips. The draws are independent,
        // so the same tip may come up twice in a row.
        label->setString(tips[lrand48() % kTipCount]);
    }))));
}

void ReadyScene::showStarGoals() {
    DataCenter* data = profile();
    bool levelMode = isLevelMode(data->currMode);
    // The star panel and the girl picture exclude each other: level modes show the first, other
    // modes the second.
    if (Widget* stars = findWidget("Panel_Stars")) stars->setVisible(levelMode);
    if (Widget* girl = findWidget("Image_Girl")) girl->setVisible(!levelMode);
    // Season and level are read only past this point, so other modes don't depend on them.
    if (!levelMode) return;
    const LevelData& level = data->getLevelData(data->currSeason, data->currLevel);
    // Season 2, level 3 gives "2-3" followed by the level's name.
    setLabel("Title_Txt", TextFormatter::fill("%d-%d %s", data->currSeason, data->currLevel, level.getName()));
    setLabel("Label_Star1_Desc", text("strID_xiaomiesuoyouguaiwuwenzi"));
    // The health goal is kept as a fraction and shown as a percentage, so 0.5 reads 50. The casts
    // cut off decimals, here and for the time below.
    setLabel("Label_Star2_Desc", TextFormatter::fill(text("strID_starDesc_2"), static_cast<int>(level.star2Health * 100)));
    setLabel("Label_Star3_Desc", TextFormatter::fill(text("strID_starDesc_3"), static_cast<int>(level.star3Time)));
}

void ReadyScene::onEnterTransitionDidFinish() {
    MenuLayer::onEnterTransitionDidFinish();
    AndroidInterface* host = AndroidInterface::getInstance();
    // An ad is requested only when none is ready, so one already loaded is kept for use.
    if (!host->isReliveAdReady()) host->requestReliveAd();
    if (!host->isInserAdReady()) host->requestInserAd();
    profile()->setReliveFreeWatch(false);
}

// Refreshes the balances and two of the owned counts. The fullscreen item's count is left to
// updateFullscreenState, because its button changes along with it.
void ReadyScene::updateGold() {
    DataCenter* data = profile();
    setLabel("Label_Diamond", number(data->getDiamond()));
    setLabel("Label_Gold", number(data->getGold()));
    setLabel("Prop_Grenade_Num", number(data->getOwnItems(kGrenade)));
    setLabel("Prop_Health_Num", number(data->getOwnItems(kMedicalKit)));
}

void ReadyScene::updateFullscreenState() {
    DataCenter* data = profile();
    const char* button = "ReadyUI_Buy_Fullscreen_Btn";
    setChildLabel(button, "Buy_Txt_Bounth", text("strID_yiyongyou"));
    setChildLabel(button, "Num", number(data->getItemData(kFullscreen).buyPrice));
    int owned = data->getOwnItems(kFullscreen);
    // Set before the button is looked up, so the count shows even when the layout lacks that
    // button.
    setLabel("Prop_Fullscreen_Num", number(owned));
    Widget* holder = findWidget(button);
    if (holder == nullptr) return;
    // Only one can be held: it is used up at the end of the next battle.
    bool canBuy = owned < 1;
    // With 0 owned the button reacts and shows its price picture and buy text; with 1 it is
    // disabled and shows the owned text instead. touchBuy does not check this limit itself.
    holder->setEnabled(canBuy);
    holder->setBright(canBuy);
    for (const char* child : {"Gold_Img", "Buy_Fullscreen_Txt"}) {
        if (Widget* widget = seekNodeByName(holder, child)) widget->setVisible(canBuy);
    }
    if (Widget* owns = seekNodeByName(holder, "Buy_Txt_Bounth")) owns->setVisible(!canBuy);
}

bool ReadyScene::touchBuy(int itemId) {
    // Zero means the purchase went through. On any other result there is no sound and the labels
    // stay as they are.
    if (profile()->buyItem(itemId) != 0) return false;
    AudioPlayer::getInstance()->playEffect("audio/ui_buyNormal.mp3");
    // Needed for every item, since the balances are shown here; the fullscreen item needs the
    // second call as well, for its count and its button.
    updateGold();
    if (itemId == kFullscreen) updateFullscreenState();
    return true;
}

void ReadyScene::touchStart() { replaceWith(GameScene::scene()); }

// The mode is read at the moment of the touch, and backFromBattle turns it into the screen to
// return to.
void ReadyScene::touchBack() { backFromBattle(profile()->currMode); }
