#pragma once

#include <array>
#include <map>
#include <vector>

#include "dialogs/PopGetItemHandler.h"
#include "dialogs/PopPrompt.h"
#include "scenes/MenuLayer.h"
#include "scenes/WeaponItem.h"

class Button;
class ListView;
class Scene;
struct GunData;

// The armory: guns of three categories and the battle items in lists; the picked entry's figures
// with buy, ammunition, arm, unarm and assemble; the five weapon slots, of which 4 and 5 are bought
// with diamonds. Everything goes through the profile, which is saved when the armory is left.
class WeaponScene : public MenuLayer, public WeaponItemDelegate, public PopGetItemHandler, public PopPromptHandler {
public:
    enum FromScene { FromMenu = 0 };
    static constexpr int kSlots = 5;
    static constexpr int kPromptTag = 1007;
    static constexpr int kShakeTag = 77;
    static constexpr const char* kLayout = "ui/WeaponScene.csb";

    static Scene* scene(FromScene from = FromMenu);
    static WeaponScene* create();

    void touchItem(WeaponItem* cell) override;
    void onCloseGetItemPop() override;
    void onCancelPromptPop(PopPromtData data) override;
    void onConfirmPromptPop(PopPromtData data) override;

    void touchCategorysCallback(Widget* categoryButton);
    void touchDetailCallback(const std::string& buttonName);
    void touchHeChengCallBack();
    void touchSlotCallback(int slot);
    void shakeArmedGuns();
    void stopShakeArmedGun();
    void updateSlotGuns();
    void updateGold();

    bool isShaking() const { return shaking; }
    WeaponItem* getSelectedItem() const { return selectedItem; }
    Widget* getSelectedCategory() const { return selectedCategory; }
    ListView* listOf(Widget* categoryButton) const;
    // A widget of the detail panel (the list cells use some of the same names).
    Widget* detailWidget(const std::string& name) const;

    void onEnter() override;
    void onExit() override;

private:
    WeaponScene() = default;
    bool init() override;
    void initGunList();
    void showGun(const GunData& gun);
    void showBattleItem(const ItemData& item);
    void showDetailBySlotGun(const GunData* gun);
    void openSlotPrompt(int slot);
    bool isUsableSlot(int slot) const;
    // The list's cells with only `cell` marked selected (none when null).
    void markSelected(ListView* list, WeaponItem* cell);

    FromScene fromScene = FromMenu;
    std::vector<Button*> categoryButtons;
    std::map<Widget*, ListView*> categoryLists;
    Widget* selectedCategory = nullptr;
    WeaponItem* selectedItem = nullptr;
    std::array<Button*, kSlots> slotButtons{};
    std::array<Widget*, kSlots> slotImages{};
    bool shaking = false;
    bool ready = false;
};
