/*
 * Lets the player trade diamonds for gold and shows both balances. DataCenter decides whether an
 * exchange goes through; this layer only reports the result and reads the balances back, keeping
 * no copy of them. Leaving pops the scene, and onExit saves the profile.
 */
#include "scenes/ShopScene.h"

#include "data/ReadString.h"
#include "dialogs/RewardIcons.h"
#include "engine/Director.h"
#include "profile/DataCenter.h"
#include "startup/AndroidInterface.h"

namespace {

struct LocalisedLabel {
    const char* widget;
    const char* textKey;
};
constexpr LocalisedLabel kLabels[] = {
    {"Label_86", "strID_shangcheng"},
    {"Label_Diamond_Both_0_0", "strID_duihuanjinbi"},
    {"Label_Gold_Both_0", "strID_yiqianjinbi"},
    {"Label_Diamond_Both_1", "strID_shizuanshi"},
    {"Button_Back", "strID_fanhui"},
};

}  // namespace

Scene* ShopScene::scene() { return sceneWith(create()); }

ShopScene* ShopScene::create() {
    auto* layer = new ShopScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ShopScene::init() {
    RewardIcons::load();
    if (!initWithLayout(kLayout)) return false;
    stretchOverVisibleArea("Image_Bg");
    swallowTouches();
    for (const LocalisedLabel& label : kLabels) setLabel(findWidget(label.widget), ReadString::text(label.textKey));
    setShownAndEnabled(findWidget("Button_Restore"), false);
    bindQuietly(findWidget("Button_exchange"), [this] { touchExchangeCallback(); });
    bindQuietly(findWidget("Button_Back"), [this] { touchBackCallback(); });
    updateGold();
    setKeypadEnabled(true);
    return true;
}

// A refused exchange ends in a toast, with no buying sound and no refresh, as the balance has not
// changed.
void ShopScene::touchExchangeCallback() {
    if (!DataCenter::getInstance()->exchangeGold()) {
        AndroidInterface::getInstance()->showToast(ReadString::text("strID_zuanshibuzu").c_str());
        return;
    }
    playBuy();
    updateGold();
}

void ShopScene::touchBackCallback() {
    playClick();
    Director::getInstance()->popScene();
}

// Serves both the first display and each exchange, so the labels hold the layout's text until the
// 0.01 seconds have passed.
void ShopScene::updateGold() { scheduleOnce([this](float dt) { delayUpdateGold(dt); }, kLabelDelaySeconds, "delayUpdateGold"); }

void ShopScene::delayUpdateGold(float) {
    // Read when the timer fires, not when it was set, so the labels show the balance of that
    // moment.
    DataCenter* profile = DataCenter::getInstance();
    setLabel(findWidget("Label_Diamond"), std::to_string(profile->getDiamond()));
    setLabel(findWidget("Label_Gold"), std::to_string(profile->getGold()));
}

void ShopScene::onExit() {
    // Saved here rather than per exchange, so several exchanges in one visit share one save.
    DataCenter::getInstance()->saveHeroData(false);
    MenuLayer::onExit();
}
