// Deaths, gold and power-up drops, pickups, floating gold, floor prints and small battle effects.
// Stubs until the pickups and effects exist.
#include "battle/GameWorld.h"

void GameWorld::createFloatGoldPool() {}

// The frame's pickup step: Update each prop in list order and take out the finished ones (removed
// from their parent node and from `props`).
void GameWorld::updateProps(float) {}

void GameWorld::enemyDeath(const Vec2&, int, int, float, float, float, int) {}

int GameWorld::getFallProp() { return -1; }

int GameWorld::getFallProp(int) { return -1; }

void GameWorld::useProp(int, const Vec2&, int) {}

void GameWorld::showFloatGold(int) {}

void GameWorld::recycleFloatGold(FloatGold*) {}

void GameWorld::addZombieDeathAnimation(const Vec2&, float, float, const Color3B&) {}

void GameWorld::addOgreDeathAnimation(const Vec2&, float, float, const Color3B&) {}

void GameWorld::addTrollDeathAnimation(const Vec2&, float, const Color3B&) {}

void GameWorld::addWerewolfDeathAnimation(const Vec2&, float, const Color3B&) {}

void GameWorld::addWyvernDeathAnimation(const Vec2&, float, const Color3B&) {}

void GameWorld::addVampireDeathAnimation(const Vec2&, float) {}

void GameWorld::addWormDeathAnimation(const Vec2&, float, const Color3B&) {}

void GameWorld::addWorm2DeathAnimation(const Vec2&, float, const Color3B&) {}

void GameWorld::addFrozenDeathEffect(int, const Vec2&, float, float) {}

void GameWorld::addDeathBloodRandRang(const Vec2&, float) {}

void GameWorld::addHitAnimation(const Vec2&, const Vec2&) {}

void GameWorld::addCritAnimation(const Vec2&) {}

void GameWorld::addAppearParticle(const Vec2&) {}

void GameWorld::addWerewolfJumpTargetAnimation(const Vec2&) {}

void GameWorld::removeWerewolfJumpAnimation() {}

void GameWorld::pushbackPrints(Sprite*) {}

void GameWorld::recyclePrints(Node*) {}
