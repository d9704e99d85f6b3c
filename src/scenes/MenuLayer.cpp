#include "scenes/MenuLayer.h"

#include "battle/HudAnchors.h"
#include "combat/AudioPlayer.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UIGroup.h"
#include "engine/VisibleRect.h"
#include "engine/Widget.h"

Scene* MenuLayer::wrap(MenuLayer* layer) {
    if (layer == nullptr) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

bool MenuLayer::initWithLayout(const std::string& layoutFile) {
    if (!Layer::init()) return false;
    root = LayoutLoader::load(layoutFile);
    if (root == nullptr) return false;
    group = UIGroup::create();
    group->setTouchPriority(kWidgetPriority);
    group->addWidget(root);
    addChild(group);
    HudAnchors::apply(root);
    if (Widget* background = seekNodeByName(root, "Image_Bg")) {
        Size visible = VisibleRect::size();
        Size own = background->getContentSize();
        background->setPosition(VisibleRect::center());
        if (own.width > 0 && own.height > 0) background->setScale(visible.width / own.width, visible.height / own.height);
    }
    setTouchPriority(kLayerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool MenuLayer::onTouchBegan(Touch*) { return true; }

Widget* MenuLayer::findWidget(const std::string& name) const { return root ? seekNodeByName(root, name) : nullptr; }

Button* MenuLayer::findButton(const std::string& name) const { return dynamic_cast<Button*>(findWidget(name)); }

Widget* MenuLayer::bind(const std::string& name, std::function<void()> action, bool click) {
    return bindWidget(findWidget(name), std::move(action), click);
}

Widget* MenuLayer::bindWidget(Widget* widget, std::function<void()> action, bool click) {
    if (widget == nullptr) return nullptr;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([action = std::move(action), click](Ref*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::Ended) return;
        if (click) playClick();
        action();
    });
    return widget;
}

void MenuLayer::playClick() { AudioPlayer::getInstance()->playEffect(kClickSound); }

void MenuLayer::playBuy() { AudioPlayer::getInstance()->playEffect(kBuySound); }

void MenuLayer::setText(Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<Text*>(widget)) label->setString(text);
    else if (auto* button = dynamic_cast<Button*>(widget)) button->setTitleText(text);
}

void MenuLayer::showButton(Widget* widget, bool shown) {
    if (widget == nullptr) return;
    widget->setVisible(shown);
    widget->setTouchEnabled(shown);
}
