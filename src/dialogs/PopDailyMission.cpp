/*
 * Lists missions or achievements with their progress and lets the player claim finished ones. The
 * rows are built once, after the dialog has entered the screen, from the tables in DataCenter,
 * which also decides what is complete and what is claimed. A claim goes back to DataCenter through
 * the row's button, whose tag holds the mission id. Closing tells the handler last.
 */
#include "dialogs/PopDailyMission.h"

#include "combat/AudioPlayer.h"
#include "data/ReadString.h"
#include "dialogs/PopDailyMissionHandler.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/ListView.h"
#include "engine/Text.h"
#include "profile/DataCenter.h"

namespace {

// The kind that selects achievements; the title and the table treat any other value as daily
// missions.
constexpr int kAchievements = 2;
constexpr const char* kOpenBoxSound = "audio/open_box.mp3";

// How the claim button of a row looks in each state.
struct ButtonLook {
    const char* title;
    Color3B colour;
    bool active;
};

constexpr ButtonLook kClaimed{"strID_yilinqu", Color3B{255, 0, 0}, false};
constexpr ButtonLook kClaimable{"strID_linqu", Color3B{0, 255, 0}, true};
constexpr ButtonLook kIncomplete{"strID_weiwancheng", Color3B{255, 255, 255}, false};

void setText(Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<Text*>(widget)) label->setString(text);
}

// Touch and brightness change together, so a button that looks dim also ignores touches.
void applyLook(Button* button, const ButtonLook& look) {
    button->setTouchEnabled(look.active);
    button->setBright(look.active);
    button->setTitleText(ReadString::text(look.title));
    button->setTitleColor(look.colour);
}

}  // namespace

PopDailyMission* PopDailyMission::create(int kind) {
    auto* dialog = new PopDailyMission(kind);
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool PopDailyMission::init() {
    if (!initWithLayout(kLayout)) return false;
    setText(findWidget("Label_Title"), ReadString::text(kind == kAchievements ? "strID_chengjiu" : "strID_meirirenwu"));
    bindButton("Button_Close", [this] { touchCloseCallback(); });
    return true;
}

void PopDailyMission::onEnterTransitionDidFinish() {
    PopDialog::onEnterTransitionDidFinish();
    // This callback can come again if the dialog re-enters the scene; the flag keeps the rows from
    // being added twice.
    if (!listBuilt) buildList();
}

void PopDailyMission::buildList() {
    listBuilt = true;
    auto* list = dynamic_cast<ListView*>(findWidget("ListView_Container"));
    if (list == nullptr) return;
    DataCenter* profile = DataCenter::getInstance();
    const auto& table = kind == kAchievements ? profile->getAchievements() : profile->getDailyMissions();
    int claimableRows = 0;
    // The table is walked backwards because open and claimable rows are inserted at the front of
    // their group, which turns them back into table order. Claimed rows are appended, so they end
    // up in reverse order.
    for (auto entry = table.rbegin(); entry != table.rend(); ++entry) buildRow(entry->second, claimableRows, list);
    list->jumpToTop();
}

// claimableRows counts the claimable rows already at the top of the list and is shared by all
// calls of one build; it is also the index where the open rows begin.
void PopDailyMission::buildRow(const DailyMissionData& mission, int& claimableRows, ListView* list) {
    Widget* row = LayoutLoader::load(kRowLayout);
    if (row == nullptr) return;
    DataCenter* profile = DataCenter::getInstance();
    setText(seekNodeByName(row, "Label_Title"), ReadString::text(mission.name_en));
    setText(seekNodeByName(row, "Label_Detail"), ReadString::text(mission.desc_en));
    std::string progress;
    bool hasProgress = profile->getMissionProgress(kind, mission.id, progress);
    if (Widget* label = seekNodeByName(row, "Label_Progress")) {
        label->setVisible(hasProgress);
        setText(label, progress);
    }
    if (Widget* diamond = seekNodeByName(row, "Image_Diamond")) diamond->setVisible(mission.diamond >= 1);
    if (Widget* gold = seekNodeByName(row, "Image_Gold")) gold->setVisible(mission.gold >= 1);
    // The diamond amount wins when it is at least 1: 5 diamonds show "5", while 0 diamonds and 300
    // gold show "300".
    setText(seekNodeByName(row, "Label_RewardNum"), std::to_string(mission.diamond >= 1 ? mission.diamond : mission.gold));

    bool complete = profile->isCompleteMission(kind, mission.id);
    bool claimed = profile->isGotMissionReward(kind, mission.id);
    if (auto* button = dynamic_cast<Button*>(seekNodeByName(row, "Button_Get"))) {
        button->setTag(mission.id);
        bindWidget(button, [this, button] { touchGetCallback(button); });
        // Must follow bindWidget, which turns touch on for every button; applyLook turns it off
        // again unless the reward can be claimed.
        applyLook(button, complete ? (claimed ? kClaimed : kClaimable) : kIncomplete);
    }
    // Example with entries 1 open, 2 claimable, 3 claimed, 4 claimable, 5 open, visited from 5
    // down: [5], [4 5], [4 5 3], [2 4 5 3], and at last entry 1 goes in at index 2, giving [2 4 1
    // 5 3].
    if (complete && claimed) {
        list->pushBackCustomItem(row);
    } else if (complete) {
        list->insertCustomItem(row, 0);
        ++claimableRows;
    } else {
        list->insertCustomItem(row, static_cast<size_t>(claimableRows));
    }
}

void PopDailyMission::touchGetCallback(Button* button) {
    AudioPlayer::getInstance()->playEffect(kOpenBoxSound);
    DataCenter* profile = DataCenter::getInstance();
    int id = button->getTag();
    // Paid once: a second touch in the same frame finds it claimed.
    if (!profile->isCompleteMission(kind, id) || profile->isGotMissionReward(kind, id)) return;
    profile->getDailyMissionReward(kind, id);
    // Only the button changes; the row keeps its place, since sorting happens only while the list
    // is built.
    applyLook(button, kClaimed);
}

void PopDailyMission::touchCloseCallback() {
    // The handler is copied first and told only after the dialog has left its parent.
    PopDailyMissionHandler* told = handler;
    close();
    if (told != nullptr) told->onDailyMissionPopClosed();
}
