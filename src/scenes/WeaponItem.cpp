/*
 * Builds one armory cell from a gun or a battle item and reports taps on it. Both factories copy
 * the data in first, then call initWithIcon, which loads the layout, fits the icon, listens on the
 * background and applies the state. A tap does not select the cell by itself: it goes to the
 * handler, and WeaponScene answers by calling setSelected on the cells of the list.
 */
#include "scenes/WeaponItem.h"

#include "combat/AudioPlayer.h"
#include "data/ReadString.h"
#include "dialogs/RewardIcons.h"
#include "engine/ImageView.h"
#include "engine/LayoutLoader.h"
#include "engine/Text.h"

namespace {

constexpr float kIconWidth = 120;
constexpr float kIconHeight = 40;
constexpr Color3B kOwnedColour{0, 255, 0};

// Ends two-step construction: a failed cell is released and becomes null, a good one is
// autoreleased, so a list must take it to keep it alive.
template <class Made>
Made* finished(Made* made, bool ok) {
    if (!ok) {
        made->release();
        return nullptr;
    }
    made->autorelease();
    return made;
}

}  // namespace

WeaponItem* WeaponItem::createGun(WeaponItemDelegate* handler, const GunData& gun, int state) {
    auto* cell = new WeaponItem(handler, Gun, state);
    cell->gun = gun;
    return finished(cell, cell->initWithIcon(gun.icon, gun.getName()));
}

WeaponItem* WeaponItem::createItem(WeaponItemDelegate* handler, const ItemData& item) {
    auto* cell = new WeaponItem(handler, BattleItem, ForSale);
    cell->item = item;
    return finished(cell, cell->initWithIcon(item.icon, item.getName()));
}

bool WeaponItem::initWithIcon(const std::string& icon, const std::string& name) {
    Widget* layout = LayoutLoader::load(kLayout);
    if (layout == nullptr) return false;
    setContentSize(layout->getContentSize());
    addChild(layout);
    RewardIcons::showFitted(dynamic_cast<ImageView*>(seekNodeByName(layout, "Image_Item")), icon, kIconWidth, kIconHeight);
    if (auto* label = dynamic_cast<Text*>(seekNodeByName(layout, "Label_ItemName"))) label->setString(name);
    if (Widget* lock = seekNodeByName(layout, "Image_Lock")) lock->setVisible(false);
    background = seekNodeByName(layout, "Button_Bg");
    if (background != nullptr) {
        background->setTouchEnabled(true);
        background->addTouchEventListener([this](Ref*, TouchEventType type) {
            if (type != TouchEventType::Ended) return;
            AudioPlayer::getInstance()->playEffect("audio/ui_click.mp3");
            // A tap on the selected cell still clicks but is not reported again.
            if (!selected && handler != nullptr) handler->touchItem(this);
        });
    }
    // Must follow addChild, because setState looks for the tip label among this cell's children.
    setState(state);
    return true;
}

void WeaponItem::setState(int value) {
    state = value;
    auto* tip = dynamic_cast<Text*>(seekNodeByName(this, "Label_Tip"));
    if (tip == nullptr) return;
    tip->setVisible(state == Owned);
    if (state == Owned) {
        tip->setString(ReadString::text("strID_yiyongyou"));
        tip->setColor(kOwnedColour);
    }
}

void WeaponItem::setSelected(bool value) {
    selected = value;
    if (background != nullptr) background->setBright(!selected);
}
