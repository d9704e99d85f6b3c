#pragma once

#include "combat/GameWeapon.h"

// One rocket per pull, with spread.
class WeaponRPG : public GameWeapon {
public:
    using GameWeapon::GameWeapon;
    void shootAt(const Vec2& direction) override;
};
