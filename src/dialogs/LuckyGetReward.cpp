/*
 * Shows the result of a lucky draw and reports the player's choice to the handler. init fills in
 * the captions and hooks the three buttons; the dialog never closes itself on a touch, so the
 * handler decides what follows. The caller then uses offerAgain to pick which repeat button
 * remains.
 */
#include "dialogs/LuckyGetReward.h"

#include "data/ReadString.h"
#include "dialogs/RewardIcons.h"
#include "engine/Button.h"
#include "engine/Text.h"

namespace {

constexpr int kFiveDraws = 5;

// Captions in the player's language, by widget.
const std::pair<const char*, const char*> kCaptions[] = {
    {"Label_Title", "strID_luckyWon"},
    {"Get_Btn", "strID_queding"},
    {"Again_Btn_20", "strID_luckyAgain"},
    {"Again_Btn_100", "strID_luckyFiveMore"},
};

// Works for labels and buttons alike; a missing widget fails both casts and is skipped.
void caption(Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<Text*>(widget)) label->setString(text);
    if (auto* button = dynamic_cast<Button*>(widget)) button->setTitleText(text);
}

void offer(Widget* button, bool offered) {
    if (button == nullptr) return;
    button->setVisible(offered);
    button->setTouchEnabled(offered);
}

}  // namespace

LuckyGetReward* LuckyGetReward::create(LuckyGetRewardHandler* handler) {
    auto* dialog = new LuckyGetReward(handler);
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool LuckyGetReward::init() {
    RewardIcons::load();
    if (!initWithLayout(kLayout)) return false;
    for (const auto& [name, key] : kCaptions) caption(findWidget(name), ReadString::text(key));
    // The scene plays its own sounds for these.
    auto hook = [this](const char* name, std::function<void()> action) {
        Widget* button = findWidget(name);
        if (button == nullptr) return;
        button->setTouchEnabled(true);
        button->addTouchEventListener([action = std::move(action)](Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::Ended) action();
        });
    };
    // Get_Btn is among PopDialog's usual back names, so the back key ends up here too.
    hook("Get_Btn", [this] { if (handler) handler->onLuckyRewardBack(); });
    hook("Again_Btn_20", [this] { if (handler) handler->onLuckyRewardAgain(1); });
    hook("Again_Btn_100", [this] { if (handler) handler->onLuckyRewardAgain(kFiveDraws); });
    return true;
}

Node* LuckyGetReward::getPrizeNode() const { return findWidget("Prop_Img"); }

// Exactly one button stays: 5 draws keeps Again_Btn_100, any other number keeps Again_Btn_20.
// Until this is called, both accept touches.
void LuckyGetReward::offerAgain(int draws) {
    offer(findWidget("Again_Btn_20"), draws != kFiveDraws);
    offer(findWidget("Again_Btn_100"), draws == kFiveDraws);
}
