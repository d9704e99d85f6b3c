#pragma once

#include "engine/Geometry.h"

class GameWorld;

// The packs that brutes and bosses call in: never during the first stretch of the campaign, and of
// one drawn zombie kind at a time.
class EnemyPack {
public:
    // True from season 1 level 8 on; the first seven levels stay free of packs.
    static bool isAllowed();
    // One of the walking zombie ids 1, 2, 3, 4, drawn uniformly.
    static int drawEnemyId();
    // count enemies of one id at position, counted toward the level's total.
    static void bringIn(GameWorld* world, int enemyId, int count, const Vec2& position);
};
