#pragma once

#include "combat/GameWeapon.h"

// A shotgun blast: one round and one sound per pull, nine pellets each with its own spread.
class WeaponShotgun : public GameWeapon {
public:
    static constexpr int kPellets = 9;

    using GameWeapon::GameWeapon;
    void shootAt(const Vec2& direction) override;
};

// The eight shotguns behave alike; their rows in the gun table make the difference.
class WeaponSPAS12 final : public WeaponShotgun {
public:
    using WeaponShotgun::WeaponShotgun;
};
class WeaponREMINGTON870 final : public WeaponShotgun {
public:
    using WeaponShotgun::WeaponShotgun;
};
class WeaponM1216 final : public WeaponShotgun {
public:
    using WeaponShotgun::WeaponShotgun;
};
class WeaponSTRIKER final : public WeaponShotgun {
public:
    using WeaponShotgun::WeaponShotgun;
};
class WeaponQICHUI final : public WeaponShotgun {
public:
    using WeaponShotgun::WeaponShotgun;
};
class WeaponAA12 final : public WeaponShotgun {
public:
    using WeaponShotgun::WeaponShotgun;
};
class WeaponKSG15 final : public WeaponShotgun {
public:
    using WeaponShotgun::WeaponShotgun;
};
class WeaponXM1014 final : public WeaponShotgun {
public:
    using WeaponShotgun::WeaponShotgun;
};
