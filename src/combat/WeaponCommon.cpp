/*
 * Fires the row's bullet type, scattered by `spread`, once beginShot agrees.
 */
#include "combat/WeaponCommon.h"

#include "data/GunData.h"

void WeaponCommon::shootAt(const Vec2& direction) {
    if (!beginShot()) {
        return;
    }
    fireBullet(gunData->bulletType, addNoiseToAim(direction, spread));
    endShot();
}
