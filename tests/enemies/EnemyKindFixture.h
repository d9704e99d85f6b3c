#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/GameWorld.h"
#include "combat/EnemyThings.h"
#include "combat/Hero.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"
#include "entity/State.h"

// A campaign battle on the shipped tables whose waves never come: the field holds only the enemies a
// test brings in (through the world, as the game does) and a hero that stands still and cannot die.
// Hazards that appear are remembered frame by frame, so a test can count goo and fires created.
class EnemyKindFixture : public BattleFixture {
protected:
    static constexpr int kHeroHp = 1000000;

    GameWorld* beginQuiet(int season = 1, int level = 8) {
        overrideResource("data/" + std::to_string(season) + "_" + std::to_string(level) + ".xml",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Waves>\n"
                         "    <Wave wave=\"1\" cd=\"100000\" garrow=\"1\" num=\"1\"/>\n</Waves>\n");
        if (startBattle(GameWorld::kModeCampaign, season, level) == nullptr) {
            return nullptr;
        }
        hero = world->getHero();
        hero->setHp(kHeroHp);
        return world;
    }

    // An enemy of the id brought into the battle at an offset from the hero.
    template <class Kind>
    Kind* spawn(int enemyId, const Vec2& offsetFromHero) {
        GameBot* enemy = world->createEnemyByID(enemyId, hero->getPosition() + offsetFromHero, false);
        return dynamic_cast<Kind*>(enemy);
    }

    // One damage message, delivered at once, from the hero unless another sender is given.
    void hit(GameBot* enemy, float amount, int kind = Msg_Hit, int sender = -1) {
        damage = amount;
        MessageDispatcher::Instance()->DispatchMsg(0, sender < 0 ? hero->getID() : sender, enemy->getID(), kind,
                                                   &damage);
    }

    int countEnemies(int enemyId) const {
        int count = 0;
        for (GameBot* enemy : world->getEnemies()) {
            count += enemy->getEnemyId() == enemyId ? 1 : 0;
        }
        return count;
    }

    // Dead enemies leave the battle in the frame they die (and are reset for the pool).
    bool inBattle(GameBot* enemy) const {
        const std::vector<GameBot*>& enemies = world->getEnemies();
        return std::find(enemies.begin(), enemies.end(), enemy) != enemies.end();
    }

    int heroHpLost() const { return kHeroHp - hero->getHp(); }

    // Frames of 1/60 s; hazards are noted after each.
    void run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            stepFrames(1);
            noteHazards();
        }
    }

    // Runs frame by frame until the condition holds or the time is up; answers whether it held.
    template <class Condition>
    bool runUntil(Condition condition, float limitSeconds) {
        const int frames = static_cast<int>(limitSeconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (condition()) {
                return true;
            }
            stepFrames(1);
            noteHazards();
        }
        return condition();
    }

    void noteHazards() {
        for (EnemyThings* hazard : world->getHazards()) {
            (hazard->getType() == EnemyThings::kTypeGoo ? goos : fires).insert(hazard);
        }
    }
    int goosCreated() const { return static_cast<int>(goos.size()); }
    int firesCreated() const { return static_cast<int>(fires.size()); }

    template <class StateKind, class Owner>
    static bool isIn(Owner* owner) {
        return owner->getStateMachine()->CurrentState() == StateKind::getInstance();
    }

    Hero* hero = nullptr;
    float damage = 0;
    std::set<EnemyThings*> goos;
    std::set<EnemyThings*> fires;
};
