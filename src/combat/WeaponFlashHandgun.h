#pragma once

#include "combat/GameWeapon.h"

// One laser bolt of the first look per pull, with spread.
class WeaponFlashHandgun : public GameWeapon {
public:
    using GameWeapon::GameWeapon;
    void shootAt(const Vec2& direction) override;
};

// The laser machine gun fires like the handgun; its row makes it fast.
class WeaponFlashMG final : public WeaponFlashHandgun {
public:
    using WeaponFlashHandgun::WeaponFlashHandgun;
};
