/*
 * Decides when reinforcement packs may appear, draws their zombie id and places them in the world;
 * with no world, nothing is created.
 */
#include "enemies/EnemyPack.h"

#include <array>
#include <cstdlib>

#include "battle/GameWorld.h"
#include "profile/DataCenter.h"

namespace {

constexpr std::array<int, 4> kPackEnemyIds{1, 2, 3, 4};
constexpr int kFirstStretchSeason = 1;
constexpr int kFirstStretchLastLevel = 7;

}  // namespace

bool EnemyPack::isAllowed() {
    const DataCenter* profile = DataCenter::getInstance();
    // Both parts must match to refuse: season 1 level 7 is refused, while season 1 level 8 and
    // season 2 level 1 pass.
    return !(profile->currSeason == kFirstStretchSeason && profile->currLevel <= kFirstStretchLastLevel);
}

int EnemyPack::drawEnemyId() { return kPackEnemyIds[static_cast<size_t>(lrand48()) % kPackEnemyIds.size()]; }

void EnemyPack::bringIn(GameWorld* world, int enemyId, int count, const Vec2& position) {
    if (world == nullptr) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        world->createEnemyByID(enemyId, position, true);
    }
}
