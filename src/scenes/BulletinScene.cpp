/*
 * Shows a layout for a fixed time and then replaces itself with the logo scene, without waiting
 * for input.
 */
#include "scenes/BulletinScene.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/UIGroup.h"
#include "scenes/LogoScene.h"
#include "scenes/MenuScenes.h"

Scene* BulletinScene::scene() { return MenuScenes::wrap(MenuScenes::make<BulletinScene>()); }

bool BulletinScene::init() {
    if (!Layer::init()) return false;
    Widget* board = LayoutLoader::load("ui/Bulletin.csb");
    if (board == nullptr) return false;
    UIGroup* group = UIGroup::create();
    group->addWidget(board);
    MenuScenes::centreOnVisibleArea(board);
    addChild(group);
    // The timer runs as an action of this layer, which the callback captures as this. It starts
    // only after the layout has loaded, since a missing layout ends init earlier.
    runAction(Sequence::create(DelayTime::create(kShowSeconds), CallFunc::create([this] { goNextScene(); })));
    return true;
}

void BulletinScene::goNextScene() { MenuScenes::replace(LogoScene::scene()); }
