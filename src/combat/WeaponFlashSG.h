#pragma once

#include "combat/GameWeapon.h"

// A fixed fan of three red lasers, a quarter radian apart; its accuracy plays no part.
class WeaponFlashSG : public GameWeapon {
public:
    static constexpr float kFanStep = 0.25f;

    using GameWeapon::GameWeapon;
    void shootAt(const Vec2& direction) override;
};
