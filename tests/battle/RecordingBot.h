#pragma once

#include <numbers>
#include <vector>

#include "battle/GameWorld.h"
#include "combat/GameBot.h"
#include "entity/EntityManager.h"
#include "entity/Telegram.h"

// A combatant that keeps every telegram it is sent, with the damage it carried at delivery.
class RecordingBot : public GameBot {
public:
    struct Received {
        int msg;
        int sender;
        float damage;
    };

    // Placed on the world's field: in its root node, its grid and the identity registry.
    static RecordingBot* place(GameWorld* world, const Vec2& position, int type = 1) {
        auto* bot = new RecordingBot(world, type);
        bot->init();
        bot->autorelease();
        bot->setPosition(position);
        world->getRootNode()->addChild(bot);
        world->getGrid()->AddEntity(bot);
        EntityManager::Instance()->RegisterEntity(bot);
        return bot;
    }

    bool handleMessage(const Telegram& telegram) override {
        const float damage = telegram.extraInfo != nullptr ? *static_cast<const float*>(telegram.extraInfo) : 0.0f;
        received.push_back({telegram.msg, telegram.sender, damage});
        return true;
    }

    std::vector<Received> received;

private:
    RecordingBot(GameWorld* world, int botType)
        : GameBot(world, 100, 10, 100, std::numbers::pi_v<float>, Vec2(0, 1)) {
        type = botType;
    }
};
