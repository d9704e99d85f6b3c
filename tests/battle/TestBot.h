#pragma once

#include <numbers>

#include "combat/GameBot.h"

// The plainest concrete combatant: the base behaviour with a chosen type and enemy id.
class TestBot : public GameBot {
public:
    struct Spec {
        int hp = 100;
        float radius = 10;
        float speed = 100;
        float turnRate = std::numbers::pi_v<float>;
        int type = 1;
        int enemyId = 1;
    };

    static TestBot* create(GameWorld* world, const Spec& spec) {
        TestBot* bot = new TestBot(world, spec);
        if (!bot->init()) {
            bot->release();
            return nullptr;
        }
        return adoptAutoreleased(bot);
    }
    static TestBot* create(GameWorld* world) { return create(world, Spec()); }

    int getEnemyId() override { return enemyId; }

    using GameBot::bodySprite;
    using GameBot::originColor;

private:
    TestBot(GameWorld* world, const Spec& spec)
        : GameBot(world, spec.hp, spec.radius, spec.speed, spec.turnRate, Vec2(0, 1)), enemyId(spec.enemyId) {
        type = spec.type;
    }

    int enemyId;
};
