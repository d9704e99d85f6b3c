// The shot entry points: projectiles are taken from their pool or made, then started.
// Stubs until the projectile classes exist.
#include "battle/GameWorld.h"

// The frame's projectile step: Update each projectile in list order; a finished one is recycled
// (`recycle()`), hidden, filed in projectilePools under its getType() and taken out of `projectiles`.
void GameWorld::updateProjectiles(float) {}

GameProjectile* GameWorld::shoot(int, GameBot*, const Vec2&, float, float, float, float) { return nullptr; }

GameProjectile* GameWorld::shootLaser(GameBot*, const Vec2&, const GunData&, int) { return nullptr; }

GameProjectile* GameWorld::shootLaserLine(GameBot*, const Vec2&, const GunData&) { return nullptr; }

GameProjectile* GameWorld::shootRPG(GameBot*, const Vec2&, const GunData&) { return nullptr; }

void GameWorld::vrilleShoot(Node*) {}
