/*
 * Asks the world for one scattered laser of look 1 per accepted shot.
 */
#include "combat/WeaponFlashHandgun.h"

#include "battle/GameWorld.h"

void WeaponFlashHandgun::shootAt(const Vec2& direction) {
    if (!beginShot()) {
        return;
    }
    getWorld()->shootLaser(owner, addNoiseToAim(direction, spread), *gunData, 1);
    endShot();
}
