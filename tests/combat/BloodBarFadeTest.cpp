#include <vector>

#include "combat/BloodBar.h"
#include "engine/DelayTime.h"
#include "engine/EngineFixture.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

using BloodBarFadeTest = EngineFixture;

// The bar shows and fades step for step as the actions it stands in for did (fade in, hold, fade
// out), a second hit in the middle of the fade-out starting again from where it stood.
TEST_F(BloodBarFadeTest, FadesInHoldsAndFadesOutInTheStepsTheActionsDid) {
    const std::vector<std::vector<float>> paces = {{1.0f / 60}, {1.0f / 30, 0.004f}, {0.3f, 1.0f / 60}};
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    for (const std::vector<float>& pace : paces) {
        BloodBar* bar = BloodBar::create(nullptr);  // outside a world: the test moves the fade on
        bar->retain();  // the frame loop drains the pool
        Node* acted = Node::create();
        scene->addChild(acted);
        acted->setOpacity(0);
        const auto hit = [&] {
            bar->onHurt(0.5f);
            acted->stopAllActions();
            acted->runAction(Sequence::create(FadeIn::create(0.01f), DelayTime::create(2.0f), FadeOut::create(0.8f)));
        };
        hit();
        float clock = 0;
        bool hitAgain = false;
        for (size_t step = 0; clock < 6; ++step) {
            const float dt = pace[step % pace.size()];
            clock += dt;
            Director::getInstance()->mainLoop(dt);
            bar->advanceFade(dt);
            ASSERT_EQ(bar->getBackground()->getOpacity(), acted->getOpacity()) << "pace " << pace[0] << " at " << clock;
            ASSERT_EQ(bar->getBar()->getOpacity(), acted->getOpacity()) << "pace " << pace[0] << " at " << clock;
            if (!hitAgain && clock > 2.4f) {
                hitAgain = true;
                hit();
            }
        }
        EXPECT_EQ(acted->getOpacity(), 0);
        EXPECT_FALSE(bar->advanceFade(pace[0]));
        acted->removeFromParent();
        bar->release();
    }
}

}  // namespace
