#pragma once

#include "battle/BattleFixture.h"
#include "combat/Hero.h"

// A campaign battle whose only wave waits far beyond any test, so no enemy walks in on the hero.
class QuietBattleFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        overrideResource("data/1_1.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<Waves>
    <Wave wave="1" cd="100000" garrow="1" num="1"/>
</Waves>
)");
        ASSERT_NE(startBattle(GameWorld::kModeCampaign, 1, 1), nullptr);
        hero = world->getHero();
        ASSERT_NE(hero, nullptr);
    }

    Hero* hero = nullptr;
};
