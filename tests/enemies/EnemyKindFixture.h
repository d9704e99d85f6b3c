#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/GameWorld.h"
#include "battle/HeadlessBattleFixture.h"
#include "combat/EnemyThings.h"
#include "combat/Hero.h"
#include "entity/State.h"

// A headless campaign battle on the shipped tables whose waves never come: the field holds only the
// enemies a test brings in (through the world, as the game does) and a hero that stands still and
// cannot die. Hazards that appear are remembered frame by frame, so a test can count goo and fires.
class EnemyKindFixture : public HeadlessBattleFixture {
protected:
    static constexpr int kHeroHp = 1000000;

    // Season 1 level 8 is the first level where packs are called.
    GameWorld* beginQuiet(int season = 1, int level = 8) {
        overrideResource("data/" + std::to_string(season) + "_" + std::to_string(level) + ".xml",
                         waveFile({{1, 100000, 1, 1}}));
        field = begin(GameWorld::kModeCampaign, season, level);
        if (field != nullptr) {
            hero()->setHp(kHeroHp);
        }
        return field;
    }

    // An enemy of the id brought into the battle at an offset from the hero.
    template <class Kind>
    Kind* spawn(int enemyId, const Vec2& offsetFromHero) {
        return dynamic_cast<Kind*>(field->createEnemyByID(enemyId, hero()->getPosition() + offsetFromHero, false));
    }

    int countEnemies(int enemyId) const {
        const std::vector<GameBot*>& enemies = field->getEnemies();
        return static_cast<int>(std::count_if(enemies.begin(), enemies.end(),
                                              [&](GameBot* enemy) { return enemy->getEnemyId() == enemyId; }));
    }

    // Dead enemies leave the battle in the frame they die (and are reset for the pool).
    bool inBattle(GameBot* enemy) const {
        const std::vector<GameBot*>& enemies = field->getEnemies();
        return std::find(enemies.begin(), enemies.end(), enemy) != enemies.end();
    }

    int heroHpLost() const { return kHeroHp - hero()->getHp(); }

    // Frames of 1/60 s; hazards are noted after each.
    void run(float seconds) {
        for (int i = 0; i < HeadlessBattle::framesIn(seconds); ++i) {
            battle->stepFrames(1);
            noteHazards();
        }
    }

    // Runs frame by frame until the condition holds or the time is up; answers whether it held.
    template <class Condition>
    bool runUntil(Condition condition, float limitSeconds) {
        return battle->runUntil(
            [&] {
                noteHazards();
                return condition();
            },
            limitSeconds);
    }

    void noteHazards() {
        for (EnemyThings* hazard : field->getHazards()) {
            (hazard->getType() == EnemyThings::kTypeGoo ? goos : fires).insert(hazard);
        }
    }
    int goosCreated() const { return static_cast<int>(goos.size()); }
    int firesCreated() const { return static_cast<int>(fires.size()); }

    template <class StateKind, class Owner>
    static bool isIn(Owner* owner) {
        return owner->getStateMachine()->CurrentState() == StateKind::getInstance();
    }

    GameWorld* field = nullptr;
    std::set<EnemyThings*> goos;
    std::set<EnemyThings*> fires;
};
