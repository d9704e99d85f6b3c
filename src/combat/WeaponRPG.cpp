/*
 * Asks the world for one rocket, scattered by `spread`, per accepted shot.
 */
#include "combat/WeaponRPG.h"

#include "battle/GameWorld.h"

void WeaponRPG::shootAt(const Vec2& direction) {
    if (!beginShot()) {
        return;
    }
    getWorld()->shootRPG(owner, addNoiseToAim(direction, spread), *gunData);
    endShot();
}
