/*
 * Runs the armory: lists of guns and battle items by category, a detail panel for the picked cell
 * and a row of weapon slots. init fills the lists from the profile and opens the first category;
 * after that, picks go through touchItem, which records selectedItem, marks its cell and redraws
 * the panel. The panel's buttons act on selectedItem, ask DataCenter to buy, arm or unarm, and
 * redraw on success. When a gun cannot be armed directly, the slots shake, and while the shaking
 * flag is set a tap on a slot puts the gun there instead of showing that slot's gun. Hero data is
 * saved when the scene is left.
 */
#include "scenes/WeaponScene.h"

#include <cstdio>

#include "combat/AudioPlayer.h"
#include "data/ReadString.h"
#include "data/TextFormatter.h"
#include "dialogs/PopGetItem.h"
#include "dialogs/RewardIcons.h"
#include "dialogs/SceneRoutes.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/ListView.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/VisibleRect.h"
#include "profile/DataCenter.h"
#include "startup/AndroidInterface.h"

namespace {

// The four lists: a gun category (`GunData::type`) each, and the battle items (type 0).
struct Category {
    const char* button;
    const char* list;
    const char* title;
    int gunType;
};
// The first entry whose button and list both exist is the category shown when the scene opens.
constexpr Category kCategories[] = {
    {"Button_Smg", "ListView_SmgGunList", "strID_buqiang", 2},
    {"Button_Shotgun", "ListView_ShotGunList", "strID_sandanqiang", 3},
    {"Button_SpecialGun", "ListView_SpecialGunList", "strID_tezhongqiang", 5},
    {"Button_Item", "ListView_ItemList", "strID_daoju", 0},
};

// Fragments assemble these guns; others keep the layout's picture.
struct PiecePicture {
    int gunId;
    const char* frame;
};
constexpr PiecePicture kPiecePictures[] = {{22, "Item_Piece_Ak47.png"}, {61, "Item_Piece_M16a3.png"}};

// The panel offers neither arming nor unarming for this gun.
constexpr int kStartingPistol = 1;
// Left out of the item list by initGunList.
constexpr int kFullscreenItem = 4;
constexpr int kGrenade = 1;
constexpr int kMedkit = 3;
// Slots below this number need no purchase; see isUsableSlot.
constexpr int kFirstBuyableSlot = 4;
constexpr const char* kLockFrame = "lock.png";
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kGreen{0, 255, 0};
constexpr float kShakeDegrees = 3;
constexpr float kShakeSeconds = 0.1f;

// Formats like printf and cuts the result at 159 bytes. Strings must be passed as c_str(), and the
// argument types must match the format.
std::string printed(const char* format, auto... values) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

std::string slotName(const char* prefix, int slot) { return prefix + std::to_string(slot); }

}  // namespace

Scene* WeaponScene::scene(FromScene from) {
    WeaponScene* layer = create();
    // Set after create has already run init, so init must not depend on fromScene.
    if (layer != nullptr) layer->fromScene = from;
    return sceneWith(layer);
}

WeaponScene* WeaponScene::create() {
    auto* layer = new WeaponScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool WeaponScene::init() {
    RewardIcons::load();
    if (!initWithLayout(kLayout)) return false;
    stretchOverVisibleArea("Image_Bg");
    swallowTouches();
    setLabel(findWidget("Button_Back"), text("strID_fanhui"));
    setLabel(findWidget("Label_Title"), text("strID_wuqiku"));
    setLabel(findWidget("Button_Shop"), text("strID_shangcheng"));
    setShownAndEnabled(findWidget("Button_Shop"), false);
    setShownAndEnabled(findWidget("Button_Start"), false);
    bindWidget(findWidget("Button_Back"), [] { Director::getInstance()->popScene(SceneRoutes::kFadeSeconds); });
    bindWidget(findWidget("Image_9_0"), [] { SceneRoutes::push("ShopScene"); });

    for (const Category& category : kCategories) {
        auto* button = dynamic_cast<Button*>(findWidget(category.button));
        auto* list = dynamic_cast<ListView*>(findWidget(category.list));
        // A category lacking either widget enters neither container. That is why listOf can return
        // null for it, and why touchCategorysCallback may use the list of a registered button
        // unchecked.
        if (button == nullptr || list == nullptr) continue;
        button->setTitleText(text(category.title));
        categoryButtons.push_back(button);
        categoryLists[button] = list;
        bindQuietly(button, [this, button] { touchCategorysCallback(button); });
    }
    // One handler serves these buttons and picks the action by name, so each lambda keeps its own
    // copy of the name.
    for (const char* name : {"Button_Buy", "Button_BuyBullets", "Button_Arm", "Button_Unarm", "Buy_Btn"}) {
        std::string pressed = name;
        bindWidget(findWidget(name), [this, pressed] { touchDetailCallback(pressed); });
    }
    bindWidget(findWidget("Get_Btn"), [this] { touchHeChengCallBack(); });
    setLabel(findWidget("Button_Buy"), text("strID_goumai"));
    // Slots count from 1 and the arrays from 0, hence slot - 1 throughout.
    for (int slot = 1; slot <= kSlots; ++slot) {
        slotButtons[slot - 1] = findButton(slotName("Button_Slot", slot));
        slotImages[slot - 1] = findWidget(slotName("Image_slotGun", slot));
        bindQuietly(slotButtons[slot - 1], [this, slot] { touchSlotCallback(slot); });
    }
    if (Widget* tip = findWidget("Label_ArmTip")) tip->setVisible(false);

    initGunList();
    updateSlotGuns();
    updateGold();
    // Needs the lists filled, because it also picks a cell for the detail panel. It runs while
    // ready is still false, so opening the scene plays no click.
    if (!categoryButtons.empty()) touchCategorysCallback(categoryButtons.front());
    ready = true;
    setKeypadEnabled(true);
    return true;
}

void WeaponScene::initGunList() {
    DataCenter* profile = DataCenter::getInstance();
    for (const Category& category : kCategories) {
        Widget* button = findWidget(category.button);
        ListView* list = listOf(button);
        if (list == nullptr) continue;
        list->removeAllItems();
        // Type 0 stands for the battle items, which come from the item table and not from a gun
        // group.
        if (category.gunType == 0) {
            for (const auto& [id, item] : profile->getItemTable()) {
                if (id == kFullscreenItem) continue;
                if (WeaponItem* cell = WeaponItem::createItem(this, item)) list->pushBackCustomItem(cell);
            }
            continue;
        }
        auto group = profile->getGunGroups().find(category.gunType);
        if (group == profile->getGunGroups().end()) continue;
        // Owned guns go to the top as they come, so they lead in descending order.
        for (const GunData& gun : group->second) {
            bool owned = profile->isOwnGun(gun.id);
            WeaponItem* cell = WeaponItem::createGun(this, gun, owned ? WeaponItem::Owned : WeaponItem::ForSale);
            if (cell == nullptr) continue;
            // A group 5, 6, 7 with 5 and 7 owned ends up as 7, 5, 6.
            if (owned) list->insertCustomItem(cell, 0);
            else list->pushBackCustomItem(cell);
        }
    }
}

// Looks only inside the detail panel: the cells in the lists have an Image_Lock as well, which a
// search of the whole scene could find first.
Widget* WeaponScene::detailWidget(const std::string& name) const {
    Widget* detail = findWidget("Panel_GunDetail");
    return detail ? seekNodeByName(detail, name) : nullptr;
}

// Null for a null button and for a category that init skipped.
ListView* WeaponScene::listOf(Widget* categoryButton) const {
    auto found = categoryLists.find(categoryButton);
    return found == categoryLists.end() ? nullptr : found->second;
}

// Leaves exactly the given cell selected within one list. The other lists keep their own
// selection, which touchCategorysCallback returns to when the player comes back to them.
void WeaponScene::markSelected(ListView* list, WeaponItem* cell) {
    if (list == nullptr) return;
    for (Widget* item : list->getItems())
        if (auto* other = dynamic_cast<WeaponItem*>(item)) other->setSelected(other == cell);
}

void WeaponScene::touchCategorysCallback(Widget* categoryButton) {
    // ready is off during init and while a slot tap is handled, so a switch made by code does not
    // add a second click.
    if (ready) playClick();
    // Because of this return, calling with the current category does not refresh the panel;
    // callers that need that use touchItem.
    if (categoryButton == selectedCategory) return;
    selectedCategory = categoryButton;
    for (Button* button : categoryButtons) {
        button->setBright(button != categoryButton);
        ListView* list = listOf(button);
        bool current = button == categoryButton;
        list->setVisible(current);
        list->setTouchEnabled(current);
    }
    ListView* list = listOf(categoryButton);
    if (list == nullptr || list->getItems().empty()) return;
    // Prefers the cell that was selected when this list was last open, and falls back to the first
    // one.
    WeaponItem* chosen = nullptr;
    for (Widget* item : list->getItems()) {
        auto* cell = dynamic_cast<WeaponItem*>(item);
        if (cell != nullptr && cell->isSelected()) chosen = cell;
    }
    if (chosen == nullptr) chosen = dynamic_cast<WeaponItem*>(list->getItem(0));
    if (chosen != nullptr) touchItem(chosen);
}

void WeaponScene::touchItem(WeaponItem* cell) {
    // Picking a cell ends a pending choice of slot, so a later slot tap cannot arm the gun picked
    // before.
    stopShakeArmedGun();
    if (cell == nullptr) return;
    // Must be set before the panel is drawn, since showGun updates the state of selectedItem.
    selectedItem = cell;
    markSelected(listOf(selectedCategory), cell);
    if (Widget* detail = findWidget("Panel_GunDetail")) detail->setVisible(true);
    if (cell->getType() == WeaponItem::Gun) showGun(cell->getGunData());
    else showBattleItem(cell->getItemData());
}

// Redraws the whole panel for one gun. The state is read from the profile each time, so calling it
// again after a purchase or a change of arms is enough to bring the panel up to date.
void WeaponScene::showGun(const GunData& gun) {
    DataCenter* profile = DataCenter::getInstance();
    bool owned = profile->isOwnGun(gun.id);
    bool unlimited = profile->hasUnlimitedAmmo();

    Widget* piece = detailWidget("Piece");
    // A gun that takes fragments and is not owned yet shows its fragment count with Get_Btn and
    // Buy_Btn in place of the usual Button_Buy.
    bool assembling = gun.FragmentNums >= 1 && !owned;
    if (piece != nullptr) piece->setVisible(assembling);
    setShownAndEnabled(findWidget("Get_Btn"), assembling);
    setShownAndEnabled(findWidget("Buy_Btn"), assembling);
    if (assembling) {
        // With 12 fragments out of 30 the label reads 12/30.
        setLabel(detailWidget("Piece_Num"), printed("%d/%d", profile->getUserData()->getGunPiece(gun.id), gun.FragmentNums));
        for (const PiecePicture& picture : kPiecePictures) {
            if (picture.gunId != gun.id) continue;
            if (auto* image = dynamic_cast<ImageView*>(detailWidget("Image_Piece"))) {
                // The box is put back after loading, so the picture fills the size from the layout
                // whatever the texture measures.
                Size box = image->getContentSize();
                image->loadTexture(picture.frame, ImageSource::Frame);
                image->setContentSize(box);
            }
        }
    }

    Widget* cost = detailWidget("Label_Cost");
    Widget* goldIcon = detailWidget("Image_CostGold");
    Widget* diamondIcon = detailWidget("Image_CostDiamond");
    if (Widget* lock = detailWidget("Image_Lock")) lock->setVisible(false);
    if (cost != nullptr) cost->setVisible(true);
    if (owned) {
        // The cell may have been made before the gun was bought, so its mark is brought in line
        // with the profile here.
        selectedItem->setState(WeaponItem::Owned);
        setShownAndEnabled(findWidget("Button_Buy"), false);
        // Bullets are offered only when a clip has a price and ammunition is not unlimited.
        setShownAndEnabled(findWidget("Button_BuyBullets"), !(gun.buyClipPrice < 1 || unlimited));
        setLabel(findWidget("Label_CostGold"), printed("%d/%s", gun.buyClipPrice, text("strID_danjia").c_str()));
        bool pistol = gun.id == kStartingPistol;
        bool armed = profile->isArmedGun(gun.id);
        // Arm and Unarm exclude each other, and the starting pistol gets neither.
        setShownAndEnabled(findWidget("Button_Arm"), !pistol && !armed);
        setShownAndEnabled(findWidget("Button_Unarm"), !pistol && armed);
        setLabel(cost, text("strID_yiyongyou"));
        if (cost != nullptr) cost->setColor(kGreen);
        if (goldIcon != nullptr) goldIcon->setVisible(false);
        if (diamondIcon != nullptr) diamondIcon->setVisible(false);
    } else {
        selectedItem->setState(WeaponItem::ForSale);
        setShownAndEnabled(findWidget("Button_Buy"), !assembling);
        for (const char* name : {"Button_Arm", "Button_Unarm", "Button_BuyBullets"}) setShownAndEnabled(findWidget(name), false);
        // A diamond price takes precedence: 50 diamonds and 1000 gold shows 50 with the diamond
        // icon, while 0 diamonds shows 1000 with the gold icon.
        bool forGold = gun.diamondPrice < 1;
        if (goldIcon != nullptr) goldIcon->setVisible(forGold);
        if (diamondIcon != nullptr) diamondIcon->setVisible(!forGold);
        setLabel(cost, std::to_string(forGold ? gun.goldPrice : gun.diamondPrice));
        if (cost != nullptr) cost->setColor(kWhite);
    }
    if (assembling) {
        for (const char* name : {"Button_Buy", "Button_BuyBullets", "Button_Arm", "Button_Unarm"}) setShownAndEnabled(findWidget(name), false);
    }

    setLabel(detailWidget("Label_Name"), gun.getName());
    setLabel(detailWidget("Label_Damage"), printed("%s:%.2f", text("strID_shanghai").c_str(), gun.damagePhysics));
    setLabel(detailWidget("Label_FireOfRate"), printed("%s: %.1f/s", text("strID_shesu").c_str(), gun.rateOfFire));
    // A gun without bullets to buy counts as endless and shows a word after the clip size.
    // Otherwise a clip of 30 with 120 bullets in stock reads 30/120, and a gun not owned reads
    // 30/0.
    bool endless = gun.buyClipNum < 1 || unlimited;
    setLabel(detailWidget("Label_Capacity"),
            endless ? printed("%s: %d/%s", text("strID_zidanshu").c_str(), gun.Clip, text("strID_wuxian").c_str())
                    : printed("%s: %d/%d", text("strID_zidanshu").c_str(), gun.Clip, owned ? profile->getGunBullets(gun.id) : 0));
    setLabel(detailWidget("Label_Reload"), printed("%s: %.2fs", text("strID_zhuangtian").c_str(), gun.reloadTime));
    setLabel(detailWidget("Label_Feature"), printed("%s: %s", text("strID_tezheng").c_str(), gun.getFeature().c_str()));
    Widget* slowing = detailWidget("Label_Deceleration");
    if (slowing != nullptr) {
        slowing->setVisible(gun.deceleration > 0);
        // The stored value is a fraction: 0.25 goes into the text as 25.
        setLabel(slowing, TextFormatter::fill(text("strID_jianyisu"), gun.deceleration * 100));
    }
    // showBattleItem may have hidden these labels, so they are turned on again for a gun.
    for (const char* name : {"Label_Damage", "Label_Capacity", "Label_Reload"})
        if (Widget* label = detailWidget(name)) label->setVisible(true);
    RewardIcons::showFitted(dynamic_cast<ImageView*>(detailWidget("Image_Gun")), gun.icon, 200, 80);
}

// Reuses the gun panel for a battle item: gun-only widgets are hidden, and some labels carry
// another meaning. What is hidden here has to be set again by showGun, or it would stay hidden
// when a gun is picked next.
void WeaponScene::showBattleItem(const ItemData& item) {
    DataCenter* profile = DataCenter::getInstance();
    for (const char* name : {"Image_Lock", "Label_Capacity", "Label_Reload", "Label_Deceleration", "Image_CostDiamond", "Piece"})
        if (Widget* widget = detailWidget(name)) widget->setVisible(false);
    for (const char* name : {"Button_BuyBullets", "Button_Arm", "Button_Unarm", "Get_Btn", "Buy_Btn"}) setShownAndEnabled(findWidget(name), false);
    setShownAndEnabled(findWidget("Button_Buy"), true);
    // The number after the x is how many pieces one purchase gives, not how many the player has.
    setLabel(detailWidget("Label_Name"), printed("%sx%d", item.getName().c_str(), item.buyNum));
    // Only the grenade and the medical kit have a figure worth a line.
    Widget* damage = detailWidget("Label_Damage");
    // The chosen text key also decides visibility: null means no figure, and the damage label is
    // hidden.
    const char* figure = item.id == kGrenade ? "strID_shanghai" : item.id == kMedkit ? "strID_huifu" : nullptr;
    if (damage != nullptr) damage->setVisible(figure != nullptr);
    if (figure != nullptr) setLabel(damage, printed("%s:%.02f", text(figure).c_str(), item.damage));
    Widget* cost = detailWidget("Label_Cost");
    // Without a price, both the gold icon and the cost disappear, though Button_Buy stays on.
    bool priced = item.buyPrice > 0;
    if (Widget* goldIcon = detailWidget("Image_CostGold")) goldIcon->setVisible(priced);
    if (cost != nullptr) {
        cost->setVisible(priced);
        setLabel(cost, std::to_string(item.buyPrice));
        cost->setColor(kWhite);
    }
    // The fire rate label shows the number owned for items.
    setLabel(detailWidget("Label_FireOfRate"), printed("%s: %d", text("strID_shuliang").c_str(), profile->getOwnItems(item.id)));
    setLabel(detailWidget("Label_Feature"), printed("%s: %s", text("strID_tezheng").c_str(), item.getDesc().c_str()));
    RewardIcons::showFitted(dynamic_cast<ImageView*>(detailWidget("Image_Gun")), item.icon, 200, 80);
}

// Carries out a press on one of the panel's buttons for the selected cell. The profile decides
// whether the action succeeds; the panel and the balance are redrawn only when it does.
void WeaponScene::touchDetailCallback(const std::string& buttonName) {
    if (selectedItem == nullptr) return;
    DataCenter* profile = DataCenter::getInstance();
    // Goes through touchItem, so it also ends the shaking of the slots.
    auto refresh = [this] {
        touchItem(selectedItem);
        updateGold();
    };
    if (selectedItem->getType() == WeaponItem::BattleItem) {
        // buyItem reports success as 0. Buttons other than Button_Buy mean nothing for a battle
        // item.
        if (buttonName != "Button_Buy" || profile->buyItem(selectedItem->getId()) != 0) return;
        refresh();
        playBuy();
        return;
    }
    int gunId = selectedItem->getId();
    if (buttonName == "Button_BuyBullets") {
        if (profile->buyBullet(gunId)) refresh();
    } else if (buttonName == "Button_Arm") {
        // When armGun refuses, the slots start to shake so that the player can choose one for this
        // gun; pressing again while they shake calls the choice off.
        if (profile->armGun(gunId)) {
            updateSlotGuns();
            refresh();
        } else if (shaking) {
            stopShakeArmedGun();
        } else {
            shakeArmedGuns();
        }
    } else if (buttonName == "Button_Unarm") {
        // The last armed gun cannot be taken off, so the player is told why and nothing changes.
        if (profile->isOnlyOneGunArmed()) {
            AndroidInterface::getInstance()->showToast(text("strID_zhishaozhuangbeiyibawuqi").c_str());
        } else if (profile->unArmGun(gunId)) {
            updateSlotGuns();
            refresh();
        }
    } else if (profile->buyGun(gunId) == 0) {  // "Button_Buy" or the fragment panel's "Buy_Btn"
        refresh();
        playBuy();
    }
}

// Trades fragments for the selected gun; 0 means it worked. The panel is not redrawn here but in
// onCloseGetItemPop, once the player closes the dialog that announces the gun.
void WeaponScene::touchHeChengCallBack() {
    if (selectedItem == nullptr || selectedItem->getType() != WeaponItem::Gun) return;
    const GunData& gun = selectedItem->getGunData();
    if (DataCenter::getInstance()->buyGunUseFragment(gun.id) != 0) {
        AndroidInterface::getInstance()->showToast(text("strID_suipianbuzutishi").c_str());
        return;
    }
    PopGetItem* dialog = PopGetItem::create();
    if (dialog == nullptr) return;
    dialog->showGun(text("strID_hechengchenggong"), text("strID_hechengchenggongneirong") + gun.getName(), gun.id);
    dialog->setHandler(this);
    dialog->setPosition(PopGetItem::centredPosition());
    addChild(dialog, PopGetItem::kZOrder);
}

// The gun is owned by now, so this redraw drops the fragment widgets and offers the buttons of an
// owned gun.
void WeaponScene::onCloseGetItemPop() { touchItem(selectedItem); }

// Slots 1 to 3 are open to all players, and slots 4 and 5 each depend on their own flag in the
// hero data.
bool WeaponScene::isUsableSlot(int slot) const {
    if (slot < kFirstBuyableSlot) return true;
    const HeroData& hero = DataCenter::getInstance()->getHeroData();
    return (slot == kFirstBuyableSlot ? hero.isBoughtSlot4 : hero.isBoughtSlot5) != 0;
}

// Draws each slot as one of three: a lock when it is not bought, the gun's icon when it holds one,
// or no picture when it is empty.
void WeaponScene::updateSlotGuns() {
    DataCenter* profile = DataCenter::getInstance();
    for (int slot = 1; slot <= kSlots; ++slot) {
        auto* image = dynamic_cast<ImageView*>(slotImages[slot - 1]);
        if (image == nullptr) continue;
        const GunData* gun = isUsableSlot(slot) ? profile->getSlotGun(slot) : nullptr;
        bool locked = !isUsableSlot(slot);
        image->setVisible(gun != nullptr || locked);
        if (gun != nullptr || locked) RewardIcons::showFitted(image, locked ? kLockFrame : gun->icon, 94, 40);
    }
}

void WeaponScene::touchSlotCallback(int slot) {
    playClick();
    // playClick has just run, and showDetailBySlotGun may switch the category, which would click
    // again if ready were still set.
    ready = false;
    DataCenter* profile = DataCenter::getInstance();
    // A locked slot offers its purchase, even while the slots shake. An open one shows its gun,
    // or, while they shake, takes the selected gun. Slot 1 is left out of that exchange, just as
    // shakeArmedGuns does not shake it.
    if (!isUsableSlot(slot)) {
        openSlotPrompt(slot);
    } else if (!shaking) {
        showDetailBySlotGun(profile->getSlotGun(slot));
    } else if (slot != 1 && selectedItem != nullptr && profile->armGunAtSlot(selectedItem->getId(), slot)) {
        // Ended here explicitly, because showDetailBySlotGun can return before it reaches
        // touchItem.
        stopShakeArmedGun();
        updateSlotGuns();
        showDetailBySlotGun(profile->getSlotGun(slot));
    }
    ready = true;
}

void WeaponScene::openSlotPrompt(int slot) {
    // Takes away a prompt that is still open, so repeated taps do not stack them.
    removeChildByTag(kPromptTag);
    // The first field, 0, marks the purchase of a slot and the second is the slot number;
    // onConfirmPromptPop reads both back.
    PopPrompt* prompt = PopPrompt::create(PopPromtData{0, slot});
    if (prompt == nullptr) return;
    prompt->setHandler(this);
    PopDialog::show(this, prompt, VisibleRect::center() - Vec2(200, 100), kPromptTag);
}

void WeaponScene::onCancelPromptPop(PopPromtData) {}

void WeaponScene::onConfirmPromptPop(PopPromtData data) {
    // Another kind of prompt or a failed purchase leaves the slots and the balance as drawn.
    if (data.first != 0 || !DataCenter::getInstance()->buyGunSlot(data.second)) return;
    updateGold();
    updateSlotGuns();
}

// Brings the panel to the gun in a slot, switching the category if needed. An empty slot, or a gun
// whose type has no category, changes nothing.
void WeaponScene::showDetailBySlotGun(const GunData* gun) {
    if (gun == nullptr) return;
    for (const Category& category : kCategories) {
        // Type 0 is the item list, so it must not match a gun.
        if (category.gunType != gun->type || category.gunType == 0) continue;
        Widget* button = findWidget(category.button);
        ListView* list = listOf(button);
        if (list == nullptr) return;
        WeaponItem* cell = nullptr;
        for (Widget* item : list->getItems()) {
            auto* candidate = dynamic_cast<WeaponItem*>(item);
            if (candidate != nullptr && candidate->getId() == gun->id) cell = candidate;
        }
        if (cell == nullptr) return;
        // Marked before the switch, because touchCategorysCallback picks the selected cell of the
        // list it opens. If the category is already open that call would return early, so
        // touchItem is called directly instead.
        markSelected(list, cell);
        if (button == selectedCategory) touchItem(cell);
        else touchCategorysCallback(button);
        return;
    }
}

void WeaponScene::shakeArmedGuns() {
    shaking = true;
    if (Widget* tip = findWidget("Label_ArmTip")) tip->setVisible(true);
    // Starts at 2 because slot 1 cannot be exchanged; slots not bought yet stay still.
    for (int slot = 2; slot <= kSlots; ++slot) {
        Button* button = slotButtons[slot - 1];
        if (button == nullptr || !isUsableSlot(slot)) continue;
        // Turns 3 degrees one way and back, then 3 the other way and back. One round takes 0.4
        // seconds and ends at the starting angle, so repeating it does not drift.
        auto* left = RotateBy::create(kShakeSeconds, -kShakeDegrees);
        auto* right = RotateBy::create(kShakeSeconds, kShakeDegrees);
        auto* wiggle = RepeatForever::create(Sequence::create(left, left->reverse(), right, right->reverse()));
        // The tag is how stopShakeArmedGun finds this action again.
        wiggle->setTag(kShakeTag);
        button->runAction(wiggle);
    }
}

// Runs on each touchItem, so it must also work when nothing shakes.
void WeaponScene::stopShakeArmedGun() {
    shaking = false;
    if (Widget* tip = findWidget("Label_ArmTip")) tip->setVisible(false);
    for (int slot = 2; slot <= kSlots; ++slot) {
        Button* button = slotButtons[slot - 1];
        if (button == nullptr) continue;
        button->stopActionByTag(kShakeTag);
        // Stopping in mid-turn would leave the button tilted by up to 3 degrees.
        button->setRotation(0);
    }
}

void WeaponScene::updateGold() {
    DataCenter* profile = DataCenter::getInstance();
    setLabel(findWidget("Label_Diamond"), std::to_string(profile->getDiamond()));
    setLabel(findWidget("Label_Gold"), std::to_string(profile->getGold()));
}

void WeaponScene::onEnter() {
    MenuLayer::onEnter();
    // The shop opened from here can change the balance, so it is read again on each entry.
    updateGold();
}

void WeaponScene::onExit() {
    // The handlers above change the profile without calling saveHeroData themselves; leaving the
    // scene is where this class does it.
    DataCenter::getInstance()->saveHeroData(false);
    MenuLayer::onExit();
}
