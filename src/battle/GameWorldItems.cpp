// Battle items (grenade, medical kit), area damage (bombs, ice) and enemy hazards (goo, fire).
// Stubs until the items and hazards exist.
#include "battle/GameWorld.h"

// The frame's hazard step: Update each hazard in list order and take out the finished ones (removed
// from their parent node and from `hazards`).
void GameWorld::updateHazards(float) {}

void GameWorld::useItem(const ItemData&) {}

void GameWorld::checkGrenedaDamage(const Vec2&) {}

void GameWorld::checkGrenedaDamage(Node*, void*) {}

void GameWorld::addBombAnimation(const Vec2&, bool) {}

void GameWorld::addBombDamage(const Vec2&) {}

void GameWorld::addIceDamageInRang(const Vec2&) {}

void GameWorld::fireToPosition(const Vec2&, const Vec2&) {}

void GameWorld::spitGooAtPosition(const Vec2&, const Vec2&) {}
