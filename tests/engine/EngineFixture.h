#pragma once

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Ref.h"

// A clean headless engine per test: no scenes, no schedules, no actions, simulated clock.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }

    static void resetEngine() {
        Director* director = Director::getInstance();
        // Handlers first: a test's own handlers are gone by now and must hear no cancel.
        director->getTouchDispatcher()->removeAllHandlers();
        director->getKeyDispatcher()->removeAllHandlers();
        director->reset();
        director->getScheduler()->unscheduleAll();
        director->getActionManager()->removeAllActions();
        director->setFrameSize(Size(800, 480));
        director->setDesignResolutionSize(800, 480, ResolutionPolicy::FixedWidth);
        Clock::getInstance()->useSimulatedTime(true);
        AutoreleasePool::getInstance()->clear();
    }

    static void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kFrame);
    }
};
