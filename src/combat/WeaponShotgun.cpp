/*
 * Fires nine separately scattered bullets between a single beginShot and endShot, so they count as
 * one shot.
 */
#include "combat/WeaponShotgun.h"

#include "data/GunData.h"

void WeaponShotgun::shootAt(const Vec2& direction) {
    if (!beginShot()) {
        return;
    }
    for (int pellet = 0; pellet < kPellets; ++pellet) {
        fireBullet(gunData->bulletType, addNoiseToAim(direction, spread));
    }
    endShot();
}
