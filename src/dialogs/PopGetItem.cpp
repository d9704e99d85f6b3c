/*
 * Announces one reward, or a gun, over turning rays. A caller either uses showOn, which creates,
 * fills, centres and adds the dialog in one go, or calls create and then showItem or showGun
 * itself. registerAsGetItemPop connects showOn to AndroidInterface, so a payout reported there
 * opens the dialog on the running scene.
 */
#include "dialogs/PopGetItem.h"

#include "data/ReadString.h"
#include "dialogs/PopGetItemHandler.h"
#include "dialogs/RewardIcons.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/VisibleRect.h"
#include "profile/DataCenter.h"
#include "startup/AndroidInterface.h"

namespace {

struct Ray {
    const char* name;
    float degrees;
    float seconds;
};

// The sign sets the direction and the time sets the speed: Bg01 turns 100 degrees in 1.5 seconds,
// about 67 a second, while Bg04 turns the other way at 200 a second.
constexpr Ray kRays[] = {{"Bg01", -100, 1.5f}, {"Bg02", 100, 1.5f}, {"Bg03", -100, 1.0f}, {"Bg04", 100, 0.5f}};

// The layout's own size: the dialog is placed so that it sits in the middle of the screen.
const Vec2 kHalfLayout(200, 130);

void setText(Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<Text*>(widget)) label->setString(text);
}

}  // namespace

PopGetItem* PopGetItem::create() {
    auto* dialog = new PopGetItem();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool PopGetItem::init() {
    RewardIcons::load();
    if (!initWithLayout(kLayout)) return false;
    // The handler is copied before close and told after it, so it may open something new with this
    // dialog already gone from its parent. The back key presses this button too, as Get_Btn is one
    // of the usual back names.
    if (Button* ok = bindButton("Get_Btn", [this] {
            PopGetItemHandler* told = handler;
            close();
            if (told != nullptr) told->onCloseGetItemPop();
        })) {
        ok->setTitleText(ReadString::text("strID_queding"));
    }
    turnRays();
    return true;
}

void PopGetItem::turnRays() {
    for (const Ray& ray : kRays) {
        // RotateBy is relative, so repeating it continues from the angle reached and the ray does
        // not jump.
        if (Widget* widget = findWidget(ray.name)) widget->runAction(RepeatForever::create(RotateBy::create(ray.seconds, ray.degrees)));
    }
}

// The layout holds widgets for both uses; this hides the gun picture and the title line that
// showGun fills.
void PopGetItem::showItem(int type, int num) {
    if (Widget* gun = findWidget("Gun_Img")) gun->setVisible(false);
    if (Widget* title = findWidget("Compose_Txt01")) title->setVisible(false);
    RewardIcons::show(dynamic_cast<ImageView*>(findWidget("Item_Img")), type);
    setText(findWidget("Compose_Txt02"), ReadString::text("strID_gongxihuode"));
    setText(findWidget("Item_Name"), RewardIcons::amountText(num));
}

// The counterpart of showItem: the item picture and its amount are hidden, and the caller supplies
// both texts already localised.
void PopGetItem::showGun(const std::string& title, const std::string& text, int gunId) {
    if (Widget* item = findWidget("Item_Img")) item->setVisible(false);
    if (Widget* amount = findWidget("Item_Name")) amount->setVisible(false);
    if (auto* gun = dynamic_cast<ImageView*>(findWidget("Gun_Img"))) {
        gun->setVisible(true);
        RewardIcons::showFitted(gun, DataCenter::getInstance()->getGunData(gunId).icon, 200, 80);
    }
    Widget* titleLabel = findWidget("Compose_Txt01");
    if (titleLabel != nullptr) titleLabel->setVisible(true);
    setText(titleLabel, title);
    setText(findWidget("Compose_Txt02"), text);
}

PopGetItem* PopGetItem::showOn(Node* parent, int type, int num) {
    // Tested before create, so no dialog is built when there is nowhere to put it, such as when no
    // scene is running.
    if (parent == nullptr) return nullptr;
    PopGetItem* dialog = create();
    if (dialog == nullptr) return nullptr;
    dialog->showItem(type, num);
    dialog->setPosition(centredPosition());
    parent->addChild(dialog, kZOrder);
    return dialog;
}

// With the visible centre at (400, 240) the corner goes to (200, 110).
Vec2 PopGetItem::centredPosition() { return VisibleRect::center() - kHalfLayout; }

void PopGetItem::registerAsGetItemPop() {
    // The scene is looked up at each payout rather than at registration, so one call keeps working
    // after scene changes.
    AndroidInterface::getInstance()->setGetItemPopHandler(
        [](int type, int num) { showOn(Director::getInstance()->getRunningScene(), type, num); });
}
