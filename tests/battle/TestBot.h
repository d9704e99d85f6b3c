/*
 * Opens the protected parts of GameBot to tests: create() builds a bot from a Setup, and the using
 * declarations make bodySprite and originColor readable from outside.
 */
#pragma once

#include <numbers>

#include "combat/GameBot.h"

// The plainest concrete combatant: the base behaviour with a chosen type and enemy id.
class TestBot : public GameBot {
public:
    struct Setup {
        int hp = 100;
        float radius = 10;
        float speed = 100;
        float turnRate = std::numbers::pi_v<float>;
        int type = 1;
        int enemyId = 1;
    };

    static TestBot* create(GameWorld* world, const Setup& setup) {
        TestBot* bot = new TestBot(world, setup);
        if (!bot->init()) {
            bot->release();
            return nullptr;
        }
        return adoptAutoreleased(bot);
    }
    // An overload instead of a default argument, because Setup's member initialisers cannot be
    // used there until the enclosing class is complete.
    static TestBot* create(GameWorld* world) { return create(world, Setup()); }

    int getEnemyId() override { return enemyId; }

    using GameBot::bodySprite;
    using GameBot::originColor;

private:
    TestBot(GameWorld* world, const Setup& setup)
        : GameBot(world, setup.hp, setup.radius, setup.speed, setup.turnRate, Vec2(0, 1)), enemyId(setup.enemyId) {
        type = setup.type;
    }

    int enemyId;
};
