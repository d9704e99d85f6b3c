/*
 * Fires `bulletKind` along the unchanged aim once beginShot agrees.
 */
#include "combat/WeaponFixedKind.h"

void WeaponFixedKind::shootAt(const Vec2& direction) {
    if (!beginShot()) {
        return;
    }
    fireBullet(bulletKind, direction);
    endShot();
}
