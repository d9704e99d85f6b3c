#pragma once

#include "data/GunData.h"
#include "data/ItemData.h"
#include "engine/Widget.h"

class WeaponItem;

// Hears which armory cell the player picked.
class WeaponItemDelegate {
public:
    virtual ~WeaponItemDelegate() = default;
    virtual void touchItem(WeaponItem* item) = 0;
};

// One cell of the armory's lists ("ui/WeaponItem.csb"): a gun or a battle item with its icon, its
// name and whether the player owns it. A selected cell shows its background dimmed.
class WeaponItem : public Widget {
public:
    enum Kind { Gun = 1, BattleItem = 2 };
    enum State { ForSale = 1, Owned = 2 };
    static constexpr const char* kLayout = "ui/WeaponItem.csb";

    static WeaponItem* createGun(WeaponItemDelegate* handler, const GunData& gun, int state);
    static WeaponItem* createItem(WeaponItemDelegate* handler, const ItemData& item);

    int getType() const { return kind; }
    int getState() const { return state; }
    void setState(int value);
    const GunData& getGunData() const { return gun; }
    const ItemData& getItemData() const { return item; }
    // The id of the gun or item shown.
    int getId() const { return kind == Gun ? gun.id : item.id; }

    void setSelected(bool selected);
    bool isSelected() const { return selected; }

private:
    WeaponItem(WeaponItemDelegate* handler, int kind, int state) : handler(handler), kind(kind), state(state) {}
    bool initWithIcon(const std::string& icon, const std::string& name);

    WeaponItemDelegate* handler;
    int kind;
    int state;
    bool selected = false;
    GunData gun;
    ItemData item;
    Widget* background = nullptr;
};
