#pragma once

#include <json/json.h>

#include <memory>
#include <string>

#include "battle/GameSceneFixture.h"
#include "profile/ProfileReport.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuLayer.h"
#include "scenes/MenuScenes.h"
#include "scenes/ReadyScene.h"
#include "scenes/ResultScene.h"
#include "scenes/SceneTable.h"

// The screens around a battle on the real engine, headless, touched as a player would, with the
// saves in a fresh writable directory.
class MenuSceneFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        SceneTable::install();
    }

    static void open(Scene* scene) {
        ASSERT_NE(scene, nullptr);
        Director::getInstance()->runWithScene(scene);
        stepFrames(2);
    }

    // The profile as a battle leaves it: mode, level, clock and the hero's statistics.
    static void endedBattle(int mode, int season, int level, float seconds, BattleStatistics statistics) {
        constexpr int kHeroIdentity = 4242;
        DataCenter* profile = DataCenter::getInstance();
        profile->currMode = mode;
        profile->currSeason = season;
        profile->currLevel = level;
        profile->battleTime = seconds;
        profile->battleStatistics.clear();
        profile->battleHeroIdentities.clear();
        // Booked under an entity identity other than the hero record's id, as from a second battle on.
        profile->battleHeroIdentities[profile->getHeroData().id] = kHeroIdentity;
        profile->heroBattleStatistics() = statistics;
    }

    // The result of that battle, on the screen with its star animation over.
    ResultScene* showResult(int outcome) {
        open(ResultScene::scene(outcome));
        stepSeconds(4);
        return MenuLayer::running<ResultScene>();
    }

    // After a button's fade.
    static void fadeOver() { stepSeconds(MenuScenes::kFadeSeconds + 0.2f); }

    template <class T>
    static Widget* widget(const std::string& name) {
        T* layer = MenuLayer::running<T>();
        return layer ? layer->findWidget(name) : nullptr;
    }

    // What the saves on disk hold, read as `hordefire profile show` reads them.
    Json::Value savedProfile() const {
        Json::Value profile;
        const std::string json = ProfileReport::show(saveDir.path()).json;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        reader->parse(json.data(), json.data() + json.size(), &profile, nullptr);
        return profile;
    }
};
