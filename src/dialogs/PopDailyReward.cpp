/*
 * Shows the seven sign-in days and pays today's reward. init loads the layout and showDays sets up
 * each day's panel from the current day, the claimed flag and the reward table in DataCenter.
 * Claiming and closing both leave through closeTellingGold, so the handler hears of either.
 */
#include "dialogs/PopDailyReward.h"

#include <cstdio>

#include "combat/AudioPlayer.h"
#include "data/ReadString.h"
#include "data/TextFormatter.h"
#include "dialogs/RewardIcons.h"
#include "dialogs/RewardPanel.h"
#include "dialogs/UpdateGoldHandler.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "profile/DataCenter.h"

namespace {

constexpr int kDays = 7;
constexpr const char* kOpenBoxSound = "audio/open_box.mp3";

// Two digits with a leading zero: day 3 gives "DailyUI_Bg03".
std::string panelName(int day) {
    char name[32];
    std::snprintf(name, sizeof name, "DailyUI_Bg%02d", day);
    return name;
}

}  // namespace

PopDailyReward* PopDailyReward::create() {
    auto* dialog = new PopDailyReward();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool PopDailyReward::init() {
    RewardIcons::load();
    if (!initWithLayout(kLayout)) return false;
    // The handler is read when the button is pressed, not now, so setHandler may be called after
    // create.
    bindButton("Close_Btn", [this] { closeTellingGold(handler); });
    if (auto* title = dynamic_cast<Text*>(findWidget("Title_Bg"))) title->setString(ReadString::text("strID_meiriqiandao"));
    showDays();
    return true;
}

void PopDailyReward::showDays() {
    DataCenter* profile = DataCenter::getInstance();
    int today = profile->getDailyDays();
    bool claimed = profile->isGetTodayDailyAward();
    const auto& rewards = profile->getDailyRewards();
    for (int day = 1; day <= kDays; ++day) {
        // The row to pay can differ from the day number, so the reward is looked up by row while
        // the panel and caption go by day.
        int row = profile->getDailyRewardRow(day);
        std::string name = panelName(day);
        bool ownPicture = false;
        // Day 7 has two panels in the layout and one must be hidden: row 7 shows "DailyUI_Bg07A",
        // any other row shows "DailyUI_Bg07B". The chosen name is then handled like the other
        // days.
        if (day == kDays) {
            // The substitute row has a panel of its own; the other keeps the layout's gun picture.
            bool substituted = row != day;
            RewardPanel gunPanel(findWidget(name + "A"));
            RewardPanel substitutePanel(findWidget(name + "B"));
            if (gunPanel.exists()) gunPanel.getPanel()->setVisible(!substituted);
            if (gunPanel.getButton() != nullptr) gunPanel.getButton()->setVisible(!substituted);
            if (substitutePanel.exists()) substitutePanel.getPanel()->setVisible(substituted);
            name += substituted ? "B" : "A";
            ownPicture = !substituted;
        }
        RewardPanel panel(findWidget(name));
        if (!panel.exists()) continue;
        if (Widget* light = seekNodeByName(panel.getPanel(), "Day_Light")) light->setVisible(day == today);
        // With today = 3, days 1 and 2 are stamped, and day 3 joins them once claimed; days 4 to 7
        // stay unstamped.
        panel.setStamped(day < today || (day == today && claimed));
        panel.setCaption(TextFormatter::fill(ReadString::text("strID_di_tian"), day));
        auto found = rewards.find(row);
        // A row missing from the table leaves the panel's reward as the layout has it.
        if (found != rewards.end()) panel.showReward(found->second.itemId, found->second.num, !ownPicture);
        bool claimable = day == today && !claimed;
        panel.setClaimable(claimable);
        if (Button* button = panel.getButton()) {
            button->setTitleText(ReadString::text("strID_linqu"));
            bindWidget(button, [this] { claim(); });
            // bindWidget has just turned touch on, so this has to come after it, or the buttons of
            // other days could be pressed.
            button->setTouchEnabled(claimable);
        }
    }
}

void PopDailyReward::claim() {
    AudioPlayer::getInstance()->playEffect(kOpenBoxSound);
    DataCenter* profile = DataCenter::getInstance();
    // Asks the profile again at the moment of the touch, so a day already claimed is not paid
    // twice.
    if (!profile->isGetTodayDailyAward()) profile->getTodayDailyAward();
    ++profile->getStatData()->signTimes;
    // The screen beneath shows the balance the reward changed.
    closeTellingGold(handler);
}
