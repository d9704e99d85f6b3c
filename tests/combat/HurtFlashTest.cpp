#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "combat/HurtFlash.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"

namespace {

using HurtFlashTest = EngineFixture;

// What the flash asks for, step by step, is what the action sequence it stands in for did: red at
// once, the own colour back at 0.02 s, over at 0.03 s, time left over carried from stage to stage.
TEST_F(HurtFlashTest, TurnsRedAndBackInTheStepsTheActionSequenceDid) {
    const std::vector<std::vector<float>> paces = {
        {1.0f / 60}, {1.0f / 30}, {0.005f}, {0.019f, 0.0009f, 0.0105f}, {0.05f}, {0.0199995f, 0.01f},
    };
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    for (const std::vector<float>& pace : paces) {
        std::string acted;
        std::string flashed;
        Node* body = Node::create();
        scene->addChild(body);
        body->runAction(Sequence::create(CallFunc::create([&] { acted += 'R'; }), DelayTime::create(0.02f),
                                         CallFunc::create([&] { acted += 'B'; }), DelayTime::create(0.01f),
                                         CallFunc::create([&] { acted += 'O'; })));
        HurtFlash flash;
        flash.start();
        for (size_t step = 0; step < 12; ++step) {
            const float dt = pace[step % pace.size()];
            Director::getInstance()->mainLoop(dt);
            acted += '.';
            const bool running = flash.isRunning();
            const unsigned asked = flash.advance(dt);
            if (asked & HurtFlash::kTurnRed) flashed += 'R';
            if (asked & HurtFlash::kTurnBack) flashed += 'B';
            if (running && !flash.isRunning()) flashed += 'O';
            flashed += '.';
        }
        EXPECT_EQ(flashed, acted) << "first pace " << pace[0];
        body->removeFromParent();
    }
}

TEST_F(HurtFlashTest, AHeldFlashStandsStillAndAStartedOneBeginsAgain) {
    HurtFlash flash;
    flash.start();
    flash.hold(true);
    for (int frame = 0; frame < 30; ++frame) EXPECT_EQ(flash.advance(kFrame), 0u);
    EXPECT_TRUE(flash.isRunning());
    flash.hold(false);
    EXPECT_EQ(flash.advance(kFrame), HurtFlash::kTurnRed);
    flash.start();  // a second hit before the first flash is over
    EXPECT_EQ(flash.advance(kFrame), HurtFlash::kTurnRed);
    EXPECT_EQ(flash.advance(kFrame), HurtFlash::kTurnBack);
    EXPECT_FALSE(flash.isRunning());
    flash.start();
    flash.stop();
    EXPECT_EQ(flash.advance(kFrame), 0u);
}

}  // namespace
