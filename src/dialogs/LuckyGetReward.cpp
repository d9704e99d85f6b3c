#include "dialogs/LuckyGetReward.h"

#include "dialogs/RewardIcons.h"
#include "engine/Button.h"

namespace {

constexpr int kFiveDraws = 5;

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
    // The scene plays its own sounds for these.
    auto hook = [this](const char* name, std::function<void()> action) {
        Widget* button = findWidget(name);
        if (button == nullptr) return;
        button->setTouchEnabled(true);
        button->addTouchEventListener([action = std::move(action)](Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::Ended) action();
        });
    };
    hook("Get_Btn", [this] { if (handler) handler->onLuckyRewardBack(); });
    hook("Again_Btn_20", [this] { if (handler) handler->onLuckyRewardAgain(1); });
    hook("Again_Btn_100", [this] { if (handler) handler->onLuckyRewardAgain(kFiveDraws); });
    return true;
}

Node* LuckyGetReward::getPrizeNode() const { return findWidget("Prop_Img"); }

void LuckyGetReward::offerAgain(int draws) {
    offer(findWidget("Again_Btn_20"), draws != kFiveDraws);
    offer(findWidget("Again_Btn_100"), draws == kFiveDraws);
}
