#pragma once

#include <vector>

#include "battle/GameWorld.h"
#include "combat/GameBot.h"
#include "entity/EntityManager.h"
#include "entity/Telegram.h"

// A stationary enemy (type 1) that remembers every telegram it gets. It stands in the world's grid
// and registry but not in its enemy list, so it never moves or dies.
class TargetBot : public GameBot {
public:
    struct Received {
        int msg;
        int sender;
        float value;  // the damage the telegram points at, 0 without one
    };

    static TargetBot* place(GameWorld* world, const Vec2& position, float radius = 10.0f) {
        auto* bot = new TargetBot(world, radius);
        if (!bot->init()) {
            bot->release();
            return nullptr;
        }
        adoptAutoreleased(bot);
        world->getRootNode()->addChild(bot);
        bot->setPosition(position);
        world->getGrid()->AddEntity(bot);
        EntityManager::Instance()->RegisterEntity(bot);
        return bot;
    }

    // Moves the target and its grid cell.
    void moveTo(const Vec2& position) {
        const Vec2 old = getPosition();
        setPosition(position);
        world->getGrid()->UpdateEntity(this, old);
    }

    bool handleMessage(const Telegram& telegram) override {
        const float value = telegram.extraInfo != nullptr ? *static_cast<const float*>(telegram.extraInfo) : 0.0f;
        received.push_back({telegram.msg, telegram.sender, value});
        return true;
    }

    int count(int msg) const {
        int n = 0;
        for (const Received& r : received) {
            n += r.msg == msg;
        }
        return n;
    }

    std::vector<Received> received;

private:
    TargetBot(GameWorld* world, float radius) : GameBot(world, 1000, radius, 0.0f, 3.14159265f, Vec2(0, 1)) {
        type = 1;
    }
};
