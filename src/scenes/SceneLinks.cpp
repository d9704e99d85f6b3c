/*
 * Turns a destination into a scene and either replaces the running scene with it or pushes it on
 * top. Both ways go through build and pass its nullptr on as false, in which case the running
 * scene is left alone.
 */
#include "scenes/SceneLinks.h"

#include "data/ReadString.h"
#include "engine/Director.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuLayer.h"
#include "startup/AndroidInterface.h"

namespace {

struct Link {
    SceneLinks::Destination destination;
    Scene* (*factory)();
};

// The screens that are not in the game yet have no factory.
constexpr Link kLinks[] = {
    {SceneLinks::Destination::MainMenu, nullptr},
    {SceneLinks::Destination::Leaderboard, nullptr},
    {SceneLinks::Destination::Armory, nullptr},
};

}  // namespace

Scene* SceneLinks::build(Destination destination) {
    for (const Link& link : kLinks) {
        // A factory that itself returns nullptr ends the search too, and then no toast appears.
        if (link.destination == destination && link.factory != nullptr) return link.factory();
    }
    AndroidInterface::getInstance()->showToast(ReadString::text("strID_jingqingqidai").c_str());
    return nullptr;
}

bool SceneLinks::replaceWith(Destination destination) {
    Scene* next = build(destination);
    if (next == nullptr) return false;
    MenuLayer::replaceWith(next);
    return true;
}

bool SceneLinks::push(Destination destination) {
    Scene* next = build(destination);
    if (next == nullptr) return false;
    Director::getInstance()->pushScene(next, MenuLayer::kFadeSeconds);
    return true;
}

// Modes other than 3 and 5 go to the level select and report true without consulting the table.
bool SceneLinks::backFromBattle(int mode) {
    switch (mode) {
        case 3: return replaceWith(Destination::Leaderboard);
        case 5: return replaceWith(Destination::MainMenu);
        default: MenuLayer::replaceWith(LevelScene::scene()); return true;
    }
}
