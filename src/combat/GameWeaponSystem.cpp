/*
 * Keeps the weapon objects of one combatant and passes firing and updates to the current one.
 * addWeapon fetches the gun's data, picks its class through kWeaponClasses and stores the new
 * object in the map, which owns it; current is a second pointer to one of those objects.
 */
#include "combat/GameWeaponSystem.h"

#include "combat/GameWeapon.h"
#include "combat/WeaponCommon.h"
#include "combat/WeaponFixedKind.h"
#include "combat/WeaponFlashHandgun.h"
#include "combat/WeaponFlashLine.h"
#include "combat/WeaponFlashSG.h"
#include "combat/WeaponRPG.h"
#include "combat/WeaponShotgun.h"
#include "profile/DataCenter.h"

namespace {
using WeaponMaker = GameWeapon* (*)(GameBot*, const GunData&);

// A constructor has no address to put in a table, so each class gets a plain function that calls
// it.
template <class Weapon>
GameWeapon* make(GameBot* owner, const GunData& gun) {
    return new Weapon(owner, gun);
}

struct WeaponClassRow {
    int gunId;
    WeaponMaker maker;
};

// Gun id to class; every other id is a WeaponCommon.
constexpr WeaponClassRow kWeaponClasses[] = {
    {11, make<WeaponFlashHandgun>},
    {40, make<WeaponSPAS12>},
    {41, make<WeaponREMINGTON870>},
    {42, make<WeaponM1216>},
    {43, make<WeaponSTRIKER>},
    {44, make<WeaponQICHUI>},
    {45, make<WeaponAA12>},
    {46, make<WeaponKSG15>},
    {47, make<WeaponXM1014>},
    {80, make<WeaponRPG>},
    {81, make<WeaponRPG>},
    {82, make<WeaponFlashMG>},
    {83, make<WeaponFlashSG>},
    {84, make<WeaponFlashLine>},
    {85, make<WeaponGengZong>},
    {86, make<WeaponFire>},
    {87, make<WeaponIce>},
};

GameWeapon* createWeapon(GameBot* owner, const GunData& gun) {
    // Id 80 finds WeaponRPG, while id 12 has no row and falls through to WeaponCommon.
    for (const WeaponClassRow& row : kWeaponClasses) {
        if (row.gunId == gun.id) {
            return row.maker(owner, gun);
        }
    }
    return make<WeaponCommon>(owner, gun);
}
}  // namespace

GameWeaponSystem::GameWeaponSystem(GameBot* owner) : owner(owner) { initialize(); }

GameWeaponSystem::~GameWeaponSystem() { initialize(); }

// Serves the destructor too. The map holds raw pointers, so they are deleted before it is cleared,
// and current is reset because it would dangle.
void GameWeaponSystem::initialize() {
    for (auto& [gunId, weapon] : weapons) {
        delete weapon;
    }
    weapons.clear();
    current = nullptr;
}

void GameWeaponSystem::addWeapon(int gunId) {
    // Replacing a carried gun would leak the old object and lose its cooldown.
    if (gunId <= 0 || armedWeapon(gunId)) {
        return;
    }
    GameWeapon* weapon = createWeapon(owner, DataCenter::getInstance()->getGunData(gunId));
    weapons[gunId] = weapon;
    current = weapon;
}

void GameWeaponSystem::setCurrWeapon(int gunId) {
    const auto found = weapons.find(gunId);
    if (found != weapons.end()) {
        current = found->second;
    }
}

void GameWeaponSystem::shootAt(const Vec2& direction) {
    if (current != nullptr) {
        current->shootAt(direction);
    }
}

void GameWeaponSystem::Update(float dt) {
    if (current != nullptr) {
        current->Update(dt);
    }
}
