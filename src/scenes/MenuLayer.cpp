/*
 * Gives a menu screen its widget tree, button handling and scene changes. A screen calls
 * initWithLayout first, which fills root and group; lookups by name search under root and give
 * nullptr until then. The binding and label helpers skip a null widget, so a layout may lack a
 * part. sceneWith tags the layer so that runningLayer can find it on the running scene.
 */
#include "scenes/MenuLayer.h"

#include <algorithm>
#include <cstdio>

#include "battle/HudAnchors.h"
#include "combat/AudioPlayer.h"
#include "data/ReadString.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UIGroup.h"
#include "engine/VisibleRect.h"
#include "engine/Widget.h"
#include "dialogs/SceneRoutes.h"
#include "scenes/LevelScene.h"
#include "scenes/MainScene.h"
#include "scenes/MenuScenes.h"

Scene* MenuLayer::sceneWith(MenuLayer* layer) {
    Scene* scene = MenuScenes::wrap(layer);
    // Without this tag runningLayer cannot find the layer, and running<T>() gives nullptr.
    if (scene != nullptr) layer->setTag(kLayerTag);
    return scene;
}

MenuLayer* MenuLayer::runningLayer() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<MenuLayer*>(scene->getChildByTag(kLayerTag)) : nullptr;
}

bool MenuLayer::initWithLayout(const std::string& layoutFile) {
    if (!Layer::init()) return false;
    root = LayoutLoader::load(layoutFile);
    // Returning here leaves both root and group null; group is made only once root exists, so a
    // widget found by name implies a usable group.
    if (root == nullptr) return false;
    group = UIGroup::create();
    group->setTouchPriority(kWidgetTouchPriority);
    group->addWidget(root);
    addChild(group);
    HudAnchors::apply(root);
    std::vector<Widget*> defaults;
    // Names the layout lacks are left out, so the list may hold none, one or several buttons, with
    // Button_Start first.
    for (const char* name : {"Button_Start", "Button_Next", "Button_Ok"})
        if (Widget* widget = findWidget(name)) defaults.push_back(widget);
    group->getFocus().setDefaultButtons(defaults);
    return true;
}

void MenuLayer::setDefaultButton(const std::string& name) {
    if (Widget* widget = findWidget(name)) group->getFocus().setDefaultButtons({widget});
}

void MenuLayer::onVisibleAreaChanged(const Rect& before, const Rect& after) {
    if (root != nullptr) HudAnchors::apply(root);
    // Each name is already in the list, so stretchOverVisibleArea adds nothing to it while this
    // loop walks it.
    for (const std::string& name : stretchedPictures) stretchOverVisibleArea(name);
    Layer::onVisibleAreaChanged(before, after);
}

Widget* MenuLayer::findWidget(const std::string& name) const { return root ? seekNodeByName(root, name) : nullptr; }

// A widget of another type gives nullptr, just like a missing one.
Button* MenuLayer::findButton(const std::string& name) const { return dynamic_cast<Button*>(findWidget(name)); }

Text* MenuLayer::findText(const std::string& name) const { return dynamic_cast<Text*>(findWidget(name)); }

std::string MenuLayer::text(const std::string& key) { return ReadString::text(key); }

void MenuLayer::playClick() { AudioPlayer::getInstance()->playEffect(MenuScenes::kClickSound); }

void MenuLayer::playBuy() { AudioPlayer::getInstance()->playEffect(kBuySound); }

void MenuLayer::replaceWith(Scene* next) {
    // MenuScenes::replace ignores a null scene silently, so the failure is reported here and the
    // current screen stays.
    if (next == nullptr) {
        std::fprintf(stderr, "hordefire: the next screen could not be built\n");
        return;
    }
    MenuScenes::replace(next);
}

// Mode 3 passes on the answer of SceneRoutes; each other mode returns true after handing its scene
// to replaceWith. A mode without its own case goes to the level select.
bool MenuLayer::backFromBattle(int mode) {
    switch (mode) {
        case 3: return SceneRoutes::replace("ToplistScene");
        case 5: replaceWith(MainScene::scene()); return true;
        default: replaceWith(LevelScene::scene()); return true;
    }
}

Button* MenuLayer::bindButton(const std::string& name, std::function<void()> action) {
    Button* button = findButton(name);
    bindWidget(button, std::move(action));
    return button;
}

void MenuLayer::bindWidget(Widget* widget, std::function<void()> action) {
    if (widget == nullptr) return;
    widget->setTouchEnabled(true);
    // The listener keeps its own copy of action, which must not be empty, since calling an empty
    // std::function throws. The click comes first because the action may replace the screen.
    widget->addTouchEventListener([action = std::move(action)](Ref*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::Ended) return;
        playClick();
        action();
    });
}

void MenuLayer::bindQuietly(Widget* widget, std::function<void()> action) {
    if (widget == nullptr) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([action = std::move(action)](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::Ended) action();
    });
}

void MenuLayer::swallowTouches() {
    setTouchPriority(kLayerTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

bool MenuLayer::onTouchBegan(Touch*) { return true; }

void MenuLayer::stretchOverVisibleArea(const std::string& name) {
    Widget* picture = findWidget(name);
    if (picture == nullptr) return;
    // A name is remembered once, however often the picture is stretched again.
    if (std::find(stretchedPictures.begin(), stretchedPictures.end(), name) == stretchedPictures.end())
        stretchedPictures.push_back(name);
    Size own = picture->getContentSize();
    Size visible = VisibleRect::size();
    picture->setPosition(VisibleRect::center());
    // Each axis is scaled on its own, so the proportions may change: an 800 x 480 picture on a
    // 1000 x 480 area gets 1.25 by 1. A picture with a zero side keeps its scale, which avoids
    // dividing by zero.
    if (own.width > 0 && own.height > 0) picture->setScale(visible.width / own.width, visible.height / own.height);
}

void MenuLayer::setLabel(const std::string& name, const std::string& value) { setLabel(findWidget(name), value); }

void MenuLayer::setLabel(Widget* widget, const std::string& value) {
    if (auto* label = dynamic_cast<Text*>(widget)) {
        label->setString(value);
    } else if (auto* button = dynamic_cast<Button*>(widget)) {
        button->setTitleText(value);
    }
}

void MenuLayer::setShownAndEnabled(Widget* widget, bool shown) {
    if (widget == nullptr) return;
    widget->setVisible(shown);
    widget->setEnabled(shown);
}
