#include <vector>

#include "EngineFixture.h"
#include "engine/ActionInterval.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Scene.h"

namespace {

class ActionPausing : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
        for (Node*& node : nodes) {
            node = Node::create();
            scene->addChild(node);
        }
    }
    Scene* scene = nullptr;
    Node* nodes[4] = {};
    ActionManager* manager() { return Director::getInstance()->getActionManager(); }
};

TEST_F(ActionPausing, PauseAllReturnsExactlyTheRunningTargetsAndResumeContinuesWhereTheyStood) {
    nodes[0]->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    nodes[1]->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    nodes[2]->runAction(MoveBy::create(1.0f, Vec2(0, 60)));
    manager()->pauseTarget(nodes[2]);  // already paused: not in the returned set
    // nodes[3] runs nothing.
    runFrames(30);

    std::set<Node*> paused = manager()->pauseAllRunningActions();
    EXPECT_EQ(paused, (std::set<Node*>{nodes[0], nodes[1]}));
    Vec2 stoodAt = nodes[0]->getPosition();
    runFrames(45);
    EXPECT_EQ(nodes[0]->getPosition(), stoodAt);
    EXPECT_FLOAT_EQ(nodes[1]->getRotation(), 180);

    manager()->resumeTargets(paused);
    EXPECT_TRUE(manager()->isTargetPaused(nodes[2]));  // was paused before, stays paused
    runFrames(30);
    EXPECT_FLOAT_EQ(nodes[0]->getPositionX(), 60);
    EXPECT_EQ(nodes[0]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(nodes[2]->getPositionY(), 0);  // never ran
}

TEST_F(ActionPausing, NodeOffTheRunningSceneHoldsItsActionsUntilItEnters) {
    Node* loose = Node::create();
    loose->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    runFrames(10);
    EXPECT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose);
    runFrames(30);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 30);
}

TEST_F(ActionPausing, ActionsKeepTheirTargetAliveUntilTheyAreStopped) {
    Node* orphan = Node::create();
    orphan->retain();
    scene->addChild(orphan);
    orphan->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(orphan->getReferenceCount(), 3u);  // ours, the parent's, the action manager's
    orphan->removeFromParent();                  // clean-up stops the actions
    runFrames(1);
    EXPECT_EQ(orphan->getReferenceCount(), 1u);
    orphan->release();
}

TEST_F(ActionPausing, StoppedTargetsCanBeLetGoBeforeTheNextFrame) {
    Node* orphan = Node::create();
    orphan->retain();
    scene->addChild(orphan);
    orphan->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    AutoreleasePool::getInstance()->clear();
    orphan->removeFromParent();
    EXPECT_EQ(orphan->getReferenceCount(), 2u);  // the action manager lets go when it compacts
    manager()->dropRemovedActions();
    EXPECT_EQ(orphan->getReferenceCount(), 1u);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(orphan), 0u);
    orphan->release();
}

TEST_F(ActionPausing, TargetsThatComeAndGoAreFiledAgainUnderTheirOwnName) {
    // Targets whose actions ended leave their entries for the next ones; each must still find its own.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i) {
            nodes[i]->setPosition(Vec2());
            nodes[i]->runAction(MoveBy::create(0.1f * float(i + 1), Vec2(10.0f * float(i + 1), 0)));
        }
        manager()->pauseTarget(nodes[1]);
        runFrames(30);
        for (int i : {0, 2, 3}) {
            EXPECT_FLOAT_EQ(nodes[i]->getPositionX(), 10.0f * float(i + 1)) << round << " " << i;
            EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), 0u);
        }
        EXPECT_EQ(nodes[1]->getPositionX(), 0);
        EXPECT_TRUE(manager()->isTargetPaused(nodes[1]));
        manager()->resumeTarget(nodes[1]);
        runFrames(30);
        EXPECT_FLOAT_EQ(nodes[1]->getPositionX(), 20.0f);
        EXPECT_FALSE(manager()->isTargetPaused(nodes[0]));
    }
}

// Notes its target's number in a shared list each time it steps.
class Roll : public ActionInterval {
public:
    static Roll* create(float duration, int number, std::vector<int>& calls) {
        return adoptAutoreleased(new Roll(duration, number, calls));
    }
    Roll* clone() const override { return create(getDuration(), number_, calls_); }
    void update(float) override { calls_.push_back(number_); }

private:
    Roll(float duration, int number, std::vector<int>& calls) : ActionInterval(duration), number_(number), calls_(calls) {}
    int number_;
    std::vector<int>& calls_;
};

TEST_F(ActionPausing, TargetsStepInTheOrderTheyCameWhileOthersLeave) {
    // Targets that run out of actions leave gaps that are closed later; neither may change the order.
    std::vector<int> calls;
    std::vector<Node*> targets;
    const auto run = [&](int number, float seconds) { targets[number]->runAction(Roll::create(seconds, number, calls)); };
    for (int number = 0; number < 12; ++number) {
        targets.push_back(Node::create());
        scene->addChild(targets.back());
        const bool early = number == 0 || number == 5, later = number == 2 || number == 7 || number == 9;
        run(number, early ? 0.05f : later ? 0.2f : number == 4 ? 0.5f : 10.0f);
    }
    const auto oneFrame = [&] {
        calls.clear();
        runFrames(1);
        return calls;
    };
    runFrames(6);
    EXPECT_EQ(oneFrame(), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11}));
    runFrames(12);
    EXPECT_EQ(oneFrame(), (std::vector<int>{1, 3, 4, 6, 8, 10, 11}));
    run(0, 10.0f);
    run(9, 10.0f);
    runFrames(1);  // an action added now steps from the next frame
    EXPECT_EQ(oneFrame(), (std::vector<int>{1, 3, 4, 6, 8, 10, 11, 0, 9}));
    runFrames(12);  // the first to leave after the gaps were closed
    EXPECT_EQ(oneFrame(), (std::vector<int>{1, 3, 6, 8, 10, 11, 0, 9}));
}

}  // namespace

// A kept action stopped and rerun many times between two frames (a hit flash per pellet) runs once,
// from its last start, and the target's other actions go on as before.
TEST_F(ActionPausing, ActionStoppedAndRerunBetweenFramesRunsOnceFromItsLastStart) {
    Node* node = nodes[0];
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    Action* push = MoveBy::create(0.5f, Vec2(30, 0));
    push->setTag(7);
    push->retain();
    runFrames(15);
    const float rotationBefore = node->getRotation();
    for (int pellet = 0; pellet < 9; ++pellet) {
        node->stopActionByTag(7);
        node->runAction(push);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    runFrames(15);
    EXPECT_FLOAT_EQ(node->getRotation(), rotationBefore + 90);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15);
    runFrames(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    push->release();
}
