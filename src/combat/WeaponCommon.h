#pragma once

#include "combat/GameWeapon.h"

// Every gun without a class of its own: one bullet of the gun's kind per pull, with spread.
class WeaponCommon : public GameWeapon {
public:
    using GameWeapon::GameWeapon;
    void shootAt(const Vec2& direction) override;
};
