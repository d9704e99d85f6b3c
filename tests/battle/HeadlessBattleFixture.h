#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/GameWorld.h"
#include "battle/HeadlessBattle.h"
#include "combat/Hero.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"

// Battles run by HeadlessBattle on the engine the BattleFixture prepared, with helpers to make
// enemies and to hit them as a shooter would.
class HeadlessBattleFixture : public BattleFixture {
protected:
    void TearDown() override {
        battle.reset();
        world = nullptr;  // the battle owned it
        BattleFixture::TearDown();
    }

    GameWorld* begin(int mode, int season = 1, int level = 1, long seed = 1, int heroGun = 0) {
        battle = std::make_unique<HeadlessBattle>(HeadlessBattle::Options{mode, season, level, seed, heroGun});
        if (!battle->start()) {
            return nullptr;
        }
        // The fixture's `world` names the battle's world too (the battle owns it).
        world = battle->getWorld();
        return world;
    }

    // A campaign level 1-1 whose only wave entry waits far longer than any test: the field stays
    // empty unless a test puts enemies on it.
    GameWorld* beginQuietCampaign() {
        overrideResource("data/1_1.xml", waveFile({{1, 100000, 1, 1}}));
        return begin(GameWorld::kModeCampaign);
    }

    struct Entry {
        int wave;
        float cd;
        int enemyId;
        int num;
    };
    static std::string waveFile(const std::vector<Entry>& entries) {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Waves>\n";
        for (const Entry& entry : entries) {
            text += "    <Wave wave=\"" + std::to_string(entry.wave) + "\" cd=\"" + std::to_string(entry.cd) +
                    "\" garrow=\"" + std::to_string(entry.enemyId) + "\" num=\"" + std::to_string(entry.num) +
                    "\"/>\n";
        }
        return text + "</Waves>\n";
    }

    GameWorld* battleWorld() const { return battle->getWorld(); }
    Hero* hero() const { return battle->getHero(); }

    // A hit of `amount` from the hero, delivered at once.
    void hit(GameBot* enemy, float amount, int kind = Msg_Hit) {
        damage = amount;
        MessageDispatcher::Instance()->DispatchMsg(0, hero()->getID(), enemy->getID(), kind, &damage);
    }
    void kill(GameBot* enemy, int kind = Msg_Hit) { hit(enemy, 1e9f, kind); }
    void killAll() {
        const std::vector<GameBot*> living = battleWorld()->getEnemies();
        for (GameBot* enemy : living) {
            if (!enemy->isDead()) {
                kill(enemy);
            }
        }
    }

    // An enemy of the id a fixed distance straight right of the hero.
    GameBot* enemyNextToHero(int enemyId, float distance) {
        return battleWorld()->createEnemyByID(enemyId, hero()->getPosition() + Vec2(distance, 0), false);
    }

    std::unique_ptr<HeadlessBattle> battle;
    float damage = 0;
};
