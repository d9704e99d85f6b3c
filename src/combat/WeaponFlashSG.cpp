/*
 * Fires three lasers within one beginShot and endShot pair, turning the aim by -0.25, 0 and +0.25
 * radians.
 */
#include "combat/WeaponFlashSG.h"

#include "battle/GameWorld.h"
#include "entity/Geometry2D.h"

void WeaponFlashSG::shootAt(const Vec2& direction) {
    if (!beginShot()) {
        return;
    }
    for (int bolt = 0; bolt < 3; ++bolt) {
        Vec2 aimed = direction;
        Vec2DRotateAroundOrigin(aimed, kFanStep * static_cast<float>(bolt) - kFanStep);
        getWorld()->shootLaser(owner, aimed, *gunData, 2);
    }
    endShot();
}
