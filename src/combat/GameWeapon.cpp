#include "combat/GameWeapon.h"

GameWeapon::GameWeapon(GameBot* owner, const GunData& gunData) : owner(owner), gunData(&gunData) {}

void GameWeapon::Update(float) {}
