#include "dialogs/PopDialog.h"

#include "combat/AudioPlayer.h"
#include "data/ReadString.h"
#include "engine/Button.h"
#include "engine/FadeTo.h"
#include "engine/LayoutLoader.h"
#include "engine/UIGroup.h"
#include "engine/VisibleRect.h"
#include "engine/Widget.h"

PopDialog::PopDialog(int framePriority, bool masked, int maskOpacity)
    : framePriority(framePriority), masked(masked), maskOpacity(maskOpacity) {}

void PopDialog::show(Node* parent, PopDialog* dialog, const Vec2& position, int tag, int zOrder) {
    if (parent == nullptr || dialog == nullptr) return;
    parent->removeChildByTag(tag);
    dialog->setPosition(position);
    parent->addChild(dialog, zOrder, tag);
}

bool PopDialog::initWithLayout(const std::string& layoutFile) {
    if (!Layer::init()) return false;
    root = LayoutLoader::load(layoutFile);
    if (root == nullptr) return false;
    group = UIGroup::create();
    group->setTouchPriority(framePriority - 1);
    group->addWidget(root);
    addChild(group);
    mask = masked ? seekNodeByName(root, "Image_Mask") : nullptr;
    if (mask != nullptr) {
        Size visible = VisibleRect::size();
        mask->setScale(visible.width / 800.0f, visible.height / 480.0f);
        mask->setOpacity(0);
    }
    setTouchPriority(framePriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool PopDialog::onTouchBegan(Touch*) { return true; }

void PopDialog::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (mask != nullptr) mask->runAction(FadeTo::create(kMaskFadeSeconds, static_cast<uint8_t>(maskOpacity)));
}

Widget* PopDialog::findWidget(const std::string& name) const { return root ? seekNodeByName(root, name) : nullptr; }

Button* PopDialog::findButton(const std::string& name) const { return dynamic_cast<Button*>(findWidget(name)); }

Button* PopDialog::bindButton(const std::string& name, std::function<void()> action) {
    Button* button = findButton(name);
    bindWidget(button, std::move(action));
    return button;
}

Widget* PopDialog::bindWidget(Widget* widget, std::function<void()> action) {
    if (widget == nullptr) return nullptr;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([action = std::move(action)](Ref*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::Ended) return;
        playClick();
        action();
    });
    return widget;
}

void PopDialog::setButtonTitle(const std::string& name, const std::string& key) {
    std::string text = ReadString::text(key);
    Button* button = findButton(name);
    if (button != nullptr && !text.empty()) button->setTitleText(text);
}

void PopDialog::playClick() { AudioPlayer::getInstance()->playEffect(kClickSound); }

void PopDialog::close() {
    // Closing comes from inside the dialog's own touch handling: keep it alive to the end of the frame.
    retain();
    autorelease();
    removeFromParent();
}
