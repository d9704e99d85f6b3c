#pragma once

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/GameScene.h"
#include "dialogs/GameDialogs.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"
#include "engine/Touch.h"
#include "engine/Widget.h"
#include "scenes/ResultScene.h"

// A battle scene on the real engine, headless, played through touches as a player would. The
// outcomes the result scene was opened with are recorded once it has written its awards.
class GameSceneFixture : public BattleFixture {
protected:
    static constexpr int kFinger = 5;

    void SetUp() override {
        BattleFixture::SetUp();
        GameDialogs::install();
        ResultScene::setListener([this](const ResultScene& result, ResultScene::Stage stage) {
            if (stage == ResultScene::Stage::Written) results.push_back(result.getOutcome());
        });
    }

    void TearDown() override {
        ResultScene::setListener(nullptr);
        BattleFixture::TearDown();
        BattleDialogs::install(nullptr);
    }

    // A level whose only enemy waits far longer than any test: the field stays empty.
    void quietLevel(int season, int level) {
        overrideResource("data/" + std::to_string(season) + "_" + std::to_string(level) + ".xml",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Waves>\n"
                         "    <Wave wave=\"1\" cd=\"100000\" garrow=\"1\" num=\"1\"/>\n</Waves>\n");
    }

    GameScene* openBattle(int mode, int season = 1, int level = 2) {
        DataCenter* profile = DataCenter::getInstance();
        profile->currMode = mode;
        profile->currSeason = season;
        profile->currLevel = level;
        Director::getInstance()->runWithScene(GameScene::scene());
        stepFrames(2);
        return GameScene::running();
    }

    static void touch(Vec2 point) {
        TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
        touches->handleTouch(kFinger, point, TouchPhase::Began);
        touches->handleTouch(kFinger, point, TouchPhase::Ended);
    }

    static Vec2 centreOf(const Widget* widget) {
        Size size = widget->getContentSize();
        return widget->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }

    // A tap in the middle of the widget, as a finger would do it.
    static void tap(const Widget* widget) {
        ASSERT_NE(widget, nullptr);
        touch(centreOf(widget));
    }

    Widget* hud(const std::string& name) const { return GameScene::running()->getHudWidget(name); }

    Widget* dialogWidget(int tag, const std::string& name) const {
        Node* dialog = GameScene::running()->getChildByTag(tag);
        return dialog ? seekNodeByName(dialog, name) : nullptr;
    }

    // A hit that leaves the hero with nothing.
    void killHero() {
        Hero* hero = GameScene::running()->getWorld()->getHero();
        damage = 1e9f;
        MessageDispatcher::Instance()->DispatchMsg(0, 0, hero->getID(), Msg_Hit, &damage);
    }

    std::vector<int> results;
    float damage = 0;
};
