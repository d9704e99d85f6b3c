/*
 * Shows the splash picture and, once the transition into the scene is over, registers the menu
 * atlas, waits kShowSeconds and replaces itself with the cover scene.
 */
#include "scenes/LogoScene.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/LayerColor.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/VisibleRect.h"
#include "scenes/CoverScene.h"
#include "scenes/MenuScenes.h"

Scene* LogoScene::scene() { return MenuScenes::wrap(MenuScenes::make<LogoScene>()); }

bool LogoScene::init() {
    if (!Layer::init()) return false;
    Size visible = VisibleRect::size();
    LayerColor* black = LayerColor::create(Color4B{0, 0, 0, 0}, visible.width, visible.height);
    black->setPosition(VisibleRect::origin());
    addChild(black);
    Sprite* splash = Sprite::create("splash.png");
    // A missing picture leaves the splash bare, but the way to the cover does not depend on it.
    if (splash != nullptr) {
        splash->setPosition(VisibleRect::center() - Vec2(0, 20));
        splash->setScale(0.5f);
        addChild(splash);
    }
    return true;
}

void LogoScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    loadSpriteFrames();
    // Queued after the atlas call returns, so the 1.2 seconds come on top of the loading time.
    runAction(Sequence::create(DelayTime::create(kShowSeconds), CallFunc::create([this] { goNextScene(); })));
}

void LogoScene::loadSpriteFrames() { SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kMenuAtlas); }

void LogoScene::goNextScene() { MenuScenes::replace(CoverScene::scene()); }
