#pragma once

#include "combat/GameWeapon.h"

// One bullet of a kind fixed by the class (not the row's bulletType), straight along the aim.
class WeaponFixedKind : public GameWeapon {
public:
    void shootAt(const Vec2& direction) override;
    int getBulletKind() const { return bulletKind; }

protected:
    WeaponFixedKind(GameBot* owner, const GunData& gunData, int bulletKind)
        : GameWeapon(owner, gunData), bulletKind(bulletKind) {}

private:
    int bulletKind;
};

// Homing bullets.
class WeaponGengZong final : public WeaponFixedKind {
public:
    WeaponGengZong(GameBot* owner, const GunData& gunData) : WeaponFixedKind(owner, gunData, 103) {}
};

// The flame gun's invisible bullets (the hero draws the jet).
class WeaponFire final : public WeaponFixedKind {
public:
    WeaponFire(GameBot* owner, const GunData& gunData) : WeaponFixedKind(owner, gunData, 104) {}
};

// The frost gun's invisible, freezing bullets.
class WeaponIce final : public WeaponFixedKind {
public:
    WeaponIce(GameBot* owner, const GunData& gunData) : WeaponFixedKind(owner, gunData, 105) {}
};
