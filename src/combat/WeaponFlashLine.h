#pragma once

#include "combat/GameWeapon.h"

// One beam per pull, straight along the aim.
class WeaponFlashLine : public GameWeapon {
public:
    using GameWeapon::GameWeapon;
    void shootAt(const Vec2& direction) override;
};
