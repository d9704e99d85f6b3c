// Enemy creation by waves, survive bands and TD formations, and recycling into the pools.
// Stubs until the enemy classes exist: a battle runs with no enemies.
#include "battle/GameWorld.h"

void GameWorld::createLevelEnemy() {}

void GameWorld::createSurviveEnemy() {}

void GameWorld::createTDEnemy() {}

GameBot* GameWorld::createEnemyByID(int, const Vec2&, bool) { return nullptr; }

GameBot* GameWorld::createTDEnemyByID(int, const Vec2&) { return nullptr; }

int GameWorld::createSurviveRandomEnemyId(int) { return 0; }

Vec2 GameWorld::createRandomPositionForEnemy(int) { return Vec2(); }

// The frame takes the enemy out of `enemies` right after this call.
void GameWorld::recycleEnemy(GameBot*) {}
