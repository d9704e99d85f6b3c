#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameWorld.h"
#include "profile/DataCenter.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/TemporaryDirectory.h"
#include "engine/UserDefault.h"
#include "engine/VisibleRect.h"
#include "profile/HeroData.h"

// A headless battle on the real engine, the shipped tables and the shipped map layouts: simulated
// clock, a fresh writable directory, frames of 1/60 s. startBattle sets the profile's mode, season and
// level, creates the world and puts it on a running scene.
class BattleFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        resetEngine();
        FileUtils* files = FileUtils::getInstance();
        files->setSearchPaths({overrides.path(), HORDEFIRE_TEST_RES_DIR});
        files->setWritablePath(saveDir.path());
        UserDefault::getInstance()->reload();
        // A new player's record: the profile singleton outlives each test.
        DataCenter::getInstance()->getHeroData() = HeroData();
        DataCenter::getInstance()->initData();
    }

    void TearDown() override {
        endBattle();
        resetEngine();
        FileUtils::getInstance()->setSearchPaths({});
    }

    // A resource that shadows the shipped one of the same name (e.g. "ui/Map1.csb"); write it before
    // startBattle.
    void overrideResource(const std::string& name, const std::string& bytes) { overrides.write(name, bytes); }

    GameWorld* startBattle(int mode, int season = 1, int level = 1) {
        DataCenter* profile = DataCenter::getInstance();
        profile->currMode = mode;
        profile->currSeason = season;
        profile->currLevel = level;
        world = GameWorld::create();
        if (world == nullptr) {
            return nullptr;
        }
        world->retain();
        scene = Scene::create();
        scene->addChild(world, 0);
        Director::getInstance()->runWithScene(scene);
        // The scene enters in this frame; the world's update runs from the next one.
        stepFrames(1);
        return world;
    }

    // Takes the scene down and lets the world go (its destructor clears the registry and the queue).
    void endBattle() {
        if (world == nullptr) {
            return;
        }
        Director::getInstance()->reset();
        world->release();
        world = nullptr;
        scene = nullptr;
        AutoreleasePool::getInstance()->clear();
    }

    static void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Director::getInstance()->mainLoop(kFrame);
        }
    }

    static void stepSeconds(float seconds) { stepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    static void resetEngine() {
        Director* director = Director::getInstance();
        director->reset();
        director->getScheduler()->unscheduleAll();
        director->getActionManager()->removeAllActions();
        director->getTouchDispatcher()->removeAllHandlers();
        director->getKeyDispatcher()->removeAllHandlers();
        director->setFrameSize(Size(800, 480));
        director->setDesignResolutionSize(800, 480, ResolutionPolicy::FixedWidth);
        VisibleRect::refresh();
        Clock::getInstance()->useSimulatedTime(true);
        AutoreleasePool::getInstance()->clear();
    }

    TemporaryDirectory saveDir;
    TemporaryDirectory overrides;
    GameWorld* world = nullptr;
    Scene* scene = nullptr;
};
