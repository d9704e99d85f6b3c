/*
 * Builds the title layer from its layout, fills in the texts and waits for one tap. init finds
 * widgets by name and wires the picture and the start button to the same listener, which ends in
 * touchStartCallback. Music starts in onEnter, not in init, so it begins when the layer is shown
 * and not when it is built.
 */
#include "scenes/CoverScene.h"

#include "combat/AudioPlayer.h"
#include "data/ReadString.h"
#include "engine/Button.h"
#include "engine/FadeTo.h"
#include "engine/LayoutLoader.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/UIGroup.h"
#include "scenes/MainScene.h"
#include "scenes/MenuScenes.h"
#include "startup/AndroidInterface.h"

namespace {

// Buttons of the layout that the title screen names and then keeps out of sight.
struct HiddenButton {
    const char* name;
    const char* titleKey;  // empty: no title
};
const HiddenButton kHiddenButtons[] = {
    {"Button_Setting", "strID_shezhi"},
    {"Button_About", "strID_guanyu"},
    {"Button_Daily", ""},
};

}  // namespace

Scene* CoverScene::scene() { return MenuScenes::wrap(MenuScenes::make<CoverScene>()); }

bool CoverScene::init() {
    if (!Layer::init()) return false;
    root_ = LayoutLoader::load("ui/Cover.csb");
    // Without the layout there is nothing to tap, so the scene fails here; single widgets missing
    // further down are just skipped.
    if (root_ == nullptr) return false;
    UIGroup* group = UIGroup::create();
    group->addWidget(root_);
    MenuScenes::centreOnVisibleArea(root_);
    addChild(group);

    auto listener = [this](Ref* sender, Widget::TouchEventType type) { touchStartCallback(sender, type); };
    for (const char* name : {"Image_1", "Button_Start"}) {
        if (Widget* widget = seekNodeByName(root_, name)) {
            // Touch is switched on explicitly, so that the picture reacts as well as the button.
            widget->setTouchEnabled(true);
            widget->addTouchEventListener(listener);
        }
    }
    if (auto* start = dynamic_cast<Button*>(seekNodeByName(root_, "Button_Start")))
        start->setTitleText(ReadString::text("strID_kaishiyouxi"));
    for (const HiddenButton& hidden : kHiddenButtons) {
        Widget* widget = seekNodeByName(root_, hidden.name);
        if (widget == nullptr) continue;
        // An empty key leaves the layout's own title alone. The cast also skips the title for a
        // widget that is not a button, but it is still hidden.
        if (auto* button = dynamic_cast<Button*>(widget); button != nullptr && *hidden.titleKey != '\0')
            button->setTitleText(ReadString::text(hidden.titleKey));
        widget->setVisible(false);
        widget->setTouchEnabled(false);
    }
    if (auto* hint = dynamic_cast<Text*>(seekNodeByName(root_, "Label_13"))) {
        hint->setString(ReadString::text("strID_dianjipingmujinru"));
        // Opacity rises to 255 in 1.2 seconds and falls to 50 in 1.0, a cycle of 2.2 seconds in
        // which the hint never fades out completely.
        hint->runAction(RepeatForever::create(Sequence::create(FadeTo::create(1.2f, 255), FadeTo::create(1.0f, 50))));
    }
    if (auto* version = dynamic_cast<Text*>(seekNodeByName(root_, "Label_Version")))
        version->setString(ReadString::text("strID_banben") + ":" + AndroidInterface::getInstance()->getVersionInfo());
    return true;
}

void CoverScene::onEnter() {
    Layer::onEnter();
    AudioPlayer::getInstance()->playBackgroundMusic(MenuScenes::kMenuMusic, true);
}

void CoverScene::touchStartCallback(Ref*, Widget::TouchEventType type) {
    // A second tap while the fade runs would queue a second menu.
    if (type != Widget::TouchEventType::Ended || leaving_) return;
    // Set before the scene change is requested and never cleared, since this layer is on its way
    // out.
    leaving_ = true;
    AudioPlayer::getInstance()->playEffect(MenuScenes::kClickSound);
    MenuScenes::replace(MainScene::scene());
}
