#include <cstdlib>

#include "EngineFixture.h"
#include "engine/ActionInterval.h"
#include "engine/MoveTo.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"

namespace {

// Written the way game code writes its own timed actions: jitter around the start, put back at stop.
class Jitter : public ActionInterval {
public:
    static Jitter* create(float duration, float strength) { return adoptAutoreleased(new Jitter(duration, strength)); }
    Jitter* clone() const override { return create(getDuration(), strength_); }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        rest_ = target->getPosition();
    }
    void update(float) override {
        float dx = float(drand48() * 2 - 1) * strength_, dy = float(drand48() * 2 - 1) * strength_;
        getTarget()->setPosition(rest_ + Vec2(dx, dy));
        ++updates;
    }
    void stop() override {
        getTarget()->setPosition(rest_);
        ActionInterval::stop();
    }
    int updates = 0;

private:
    Jitter(float duration, float strength) : ActionInterval(duration), strength_(strength) {}
    float strength_;
    Vec2 rest_;
};

class CustomAction : public EngineFixture {};

TEST_F(CustomAction, GameDefinedIntervalActionRunsInsideASequence) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    Node* root = Node::create();
    scene->addChild(root);
    root->setPosition(40, 40);
    Jitter* jitter = Jitter::create(0.2f, 10);
    jitter->retain();  // read after the sequence lets go of it
    root->runAction(Sequence::create(MoveTo::create(0.01f, Vec2()), jitter, MoveTo::create(0.01f, Vec2())));
    // Frame 1: the first move takes 0.01 s and the jitter gets the rest of the frame.
    runFrames(1);
    EXPECT_LE(std::abs(root->getPositionX()), 10);
    EXPECT_EQ(jitter->updates, 1);
    runFrames(12);  // 0.2167 s: the jitter has ended, the last 0.01 s move has not
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    runFrames(1);
    EXPECT_EQ(root->getPosition(), Vec2());
    EXPECT_EQ(jitter->updates, 13);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
    jitter->release();
}

}  // namespace
