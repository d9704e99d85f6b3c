/*
 * Maps names to functions that build a scene, for opening any listed screen directly. Plain scenes
 * are entered by their own factory, battle screens go through inMode so that a mode is set first,
 * and dialogs go through overMainMenu, which puts them on a fresh main menu. create, has and names
 * all read the one table, and install makes the same lookup available through SceneRoutes.
 */
#include "scenes/SceneTable.h"

#include "dialogs/PopAbout.h"
#include "dialogs/PopDailyMission.h"
#include "dialogs/PopDailyReward.h"
#include "dialogs/PopGetItem.h"
#include "dialogs/PopOnline.h"
#include "dialogs/PopStarReward.h"
#include "dialogs/PopNotice.h"
#include "dialogs/PopPlayTDModeNotice.h"
#include "dialogs/PopPrompt.h"
#include "data/ReadString.h"
#include "dialogs/SceneRoutes.h"
#include "engine/VisibleRect.h"
#include "scenes/BulletinScene.h"
#include "scenes/CoverScene.h"
#include "scenes/LogoScene.h"
#include "profile/DataCenter.h"
#include "scenes/LevelScene.h"
#include "scenes/LuckyScene.h"
#include "scenes/MainScene.h"
#include "scenes/ReadyScene.h"
#include "scenes/ResultScene.h"
#include "scenes/ShopScene.h"
#include "scenes/WeaponScene.h"
#include "scenes/ToplistScene.h"

namespace {

// The main menu with the dialog over it, where the menu would place it.
Scene* overMainMenu(PopDialog* dialog, Vec2 offsetFromCentre, int tag) {
    // The dialog is attached to the scene's first child, so the main scene must have one. The
    // offset is subtracted from the centre: {175, 30} lowers x by 175 and y by 30. A dialog that
    // failed to build gives nullptr instead of a bare menu.
    Scene* scene = MainScene::scene();
    if (scene == nullptr || dialog == nullptr) return nullptr;
    PopDialog::show(scene->getChildren().front(), dialog, VisibleRect::center() - offsetFromCentre, tag);
    return scene;
}

// Opened on their own, the screens of a battle show a campaign level unless a mode was chosen.
Scene* inMode(int mode, Scene* (*open)()) {
    // Mode 0 means none was chosen; one already set wins over the argument. It has to be written
    // before open runs, since ResultScene picks its layout and bookings by currMode while it is
    // being created.
    DataCenter* profile = DataCenter::getInstance();
    if (profile->currMode == 0) profile->currMode = mode;
    return open();
}

// Filled before it is shown. A failed create is passed on as nullptr, which overMainMenu turns
// into no scene.
PopGetItem* gotGold() {
    PopGetItem* dialog = PopGetItem::create();
    if (dialog != nullptr) dialog->showItem(2, 1000);
    return dialog;
}

// One line per scene or dialog.
const SceneTable::Entry kEntries[] = {
    {"BulletinScene", &BulletinScene::scene},
    {"LogoScene", &LogoScene::scene},
    {"CoverScene", &CoverScene::scene},
    {"MainScene", &MainScene::scene},
    {"LevelScene", [] { return inMode(1, &LevelScene::scene); }},
    {"ReadyScene", [] { return inMode(1, &ReadyScene::scene); }},
    // A won battle of the current level, booked into the save directory like any other.
    {"ResultScene", [] { return inMode(1, [] { return ResultScene::scene(1); }); }},
    {"ResultSceneSurvive", [] { return inMode(3, [] { return ResultScene::scene(1); }); }},
    {"ToplistScene", [] { return inMode(3, &ToplistScene::scene); }},
    {"WeaponScene", [] { return WeaponScene::scene(); }},
    {"ShopScene", &ShopScene::scene},
    {"LuckyScene", &LuckyScene::scene},
    {"PopNotice", [] { return overMainMenu(PopNotice::create(ReadString::text("strID_zuanshibuzu"), 1), {175, 30}, 1003); }},
    {"PopPrompt", [] { return overMainMenu(PopPrompt::create(PopPromtData{}), {200, 100}, 1004); }},
    {"PopAbout", [] { return overMainMenu(PopAbout::create(), {175, 90}, MainScene::kAboutTag); }},
    {"PopPlayTDModeNotice", [] { return overMainMenu(PopPlayTDModeNotice::create(), {225, 100}, MainScene::kTdNoticeTag); }},
    {"PopDailyReward", [] { return overMainMenu(PopDailyReward::create(), {250, 140}, MainScene::kDailyTag); }},
    {"PopOnline", [] { return overMainMenu(PopOnline::create(), {225, 140}, MainScene::kOnlineTag); }},
    {"PopStarReward", [] { return overMainMenu(PopStarReward::create(8), {175, 100}, 1012); }},
    {"PopDailyMission", [] { return overMainMenu(PopDailyMission::create(1), {260, 175}, MainScene::kMissionTag); }},
    {"PopGetItem", [] { return overMainMenu(gotGold(), {200, 130}, 1014); }},
};

// Exact, case-sensitive match; with a name listed twice the first entry would win. Other code asks
// by these strings, as ResultScene does with "WeaponScene", so renaming an entry breaks those
// calls without a compile error.
const SceneTable::Entry* find(const std::string& name) {
    for (const SceneTable::Entry& entry : kEntries)
        if (name == entry.name) return &entry;
    return nullptr;
}

}  // namespace

Scene* SceneTable::create(const std::string& name) {
    const Entry* entry = find(name);
    return entry != nullptr ? entry->create() : nullptr;
}

// Says only that the name is listed; create can still return nullptr for it when the scene fails
// to build.
bool SceneTable::has(const std::string& name) { return find(name) != nullptr; }

std::vector<std::string> SceneTable::names() {
    std::vector<std::string> all;
    for (const Entry& entry : kEntries) all.emplace_back(entry.name);
    return all;
}

void SceneTable::install() { SceneRoutes::install([](const std::string& name) { return create(name); }); }
