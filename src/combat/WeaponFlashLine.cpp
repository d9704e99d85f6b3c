/*
 * Asks the world for one unscattered laser line per accepted shot.
 */
#include "combat/WeaponFlashLine.h"

#include "battle/GameWorld.h"

void WeaponFlashLine::shootAt(const Vec2& direction) {
    if (!beginShot()) {
        return;
    }
    getWorld()->shootLaserLine(owner, direction, *gunData);
    endShot();
}
