/*
 * Fills a layout with the online-time rewards and keeps it in step with the profile. init does
 * what stays fixed: captions, pictures, amounts and button bindings. UpdateTime does what changes,
 * the clock and each panel's state, and reads it afresh from DataCenter on each run, so the dialog
 * holds no copy that could go stale. A tap goes through claim to RewardClaims.
 */
#include "dialogs/PopOnline.h"

#include <cstdio>

#include "data/ReadString.h"
#include "data/TextFormatter.h"
#include "dialogs/RewardIcons.h"
#include "dialogs/RewardPanel.h"
#include "dialogs/UpdateGoldHandler.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "profile/DataCenter.h"
#include "profile/RewardClaims.h"

namespace {

constexpr float kRefreshSeconds = 1.0f;

// Ids are padded to two digits: 3 gives "RewardUI_Bg03".
std::string panelName(int id) {
    char name[32];
    std::snprintf(name, sizeof name, "RewardUI_Bg%02d", id);
    return name;
}

// A null widget or one that is not a Text is skipped, so callers can pass on a failed lookup
// unchecked.
void setText(Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<Text*>(widget)) label->setString(text);
}

}  // namespace

PopOnline* PopOnline::create() {
    auto* dialog = new PopOnline();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool PopOnline::init() {
    RewardIcons::load();
    if (!initWithLayout(kLayout)) return false;
    bindButton("Close_Btn", [this] { closeTellingGold(handler); });
    Widget* online = findWidget("RewardUI_Online");
    Widget* title = online ? seekNodeByName(online, "RewardUI_Title_Bg") : nullptr;
    setText(title ? seekNodeByName(title, "RewardUI_Txt") : nullptr, ReadString::text("strID_zaixianjianglinormal"));
    setText(online ? seekNodeByName(online, "Online_Time") : nullptr, ReadString::text("strID_todayonlinetime"));
    const auto& rewards = DataCenter::getInstance()->getOnlineRewards();
    for (int id = 1; id <= kRewards; ++id) {
        RewardPanel panel(online ? seekNodeByName(online, panelName(id)) : nullptr);
        auto reward = rewards.find(id);
        // A reward needs both its panel in the layout and its row in the data; without either it
        // is left out, here and in UpdateTime.
        if (!panel.exists() || reward == rewards.end()) continue;
        if (Button* button = panel.getButton()) {
            button->setTag(id);
            bindWidget(button, [this, id] { claim(id); });
            setText(seekNodeByName(button, "Get_Txt"), ReadString::text("strID_linqu"));
        }
        panel.showReward(reward->second.itemId, reward->second.num);
        panel.setCaption(TextFormatter::fill(ReadString::text("strID_minute"), reward->second.minute));
    }
    // Run once by hand, or the clock and the buttons would show the layout's state until the first
    // tick a second later.
    UpdateTime(0);
    schedule([this](float dt) { UpdateTime(dt); }, kRefreshSeconds, "UpdateTime");
    return true;
}

void PopOnline::UpdateTime(float) {
    DataCenter* profile = DataCenter::getInstance();
    int seconds = static_cast<int>(profile->getOnlineSeconds());
    char clock[16];
    // Minutes are not carried into hours: 3725 seconds show as "62:05".
    std::snprintf(clock, sizeof clock, "%02d:%02d", seconds / 60, seconds % 60);
    setText(findWidget("Label_OnlineTimeNum"), clock);
    Widget* online = findWidget("RewardUI_Online");
    const auto& rewards = profile->getOnlineRewards();
    UserData* claims = profile->getUserData();
    for (int id = 1; id <= kRewards; ++id) {
        RewardPanel panel(online ? seekNodeByName(online, panelName(id)) : nullptr);
        auto reward = rewards.find(id);
        if (!panel.exists() || reward == rewards.end()) continue;
        // The limit is given in minutes: a reward at 5 is reached from 300 seconds on.
        bool reached = profile->getOnlineSeconds() >= reward->second.minute * 60.0f;
        // Without user data a reward counts as not claimed.
        bool claimed = claims != nullptr && claims->isOnlineRewardGot(id);
        panel.setClaimable(reached && !claimed);
        panel.setStamped(reached && claimed);
    }
}

// Nothing is redrawn here; the panel follows at the next UpdateTime, which asks the user data
// again.
void PopOnline::claim(int id) {
    RewardClaims::claimOnlineReward(id);
}
