/*
 * Runs timed, instant and combined actions on plain nodes and checks the frame on which they
 * finish and the value they leave. A frame of runFrames lasts 1/60 s, so 0.5 s is 30 frames.
 * Combining actions hand time on to their parts, and the tests look at the joints: leftover time,
 * callbacks between parts, periods and copies. Nodes are added to a running scene before their
 * actions are expected to move, because actions wait while a node is outside it.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Blink.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseElasticOut.h"
#include "engine/FadeTo.h"
#include "engine/InstantActions.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Node.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/RotateTo.h"
#include "engine/ScaleBy.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/TintTo.h"

namespace {

class ActionTiming : public EngineFixture {
protected:
    // Brings the scene up and spends one frame on it before adding the node, so that the tests
    // count their frames from a scene that is already running.
    void SetUp() override {
        EngineFixture::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
    // Inside a callback the current frame is not counted yet, so callers add 1: during the 30th
    // frame the difference from the start is still 29.
    unsigned long frame() const { return Director::getInstance()->getTotalFrames(); }
};

TEST_F(ActionTiming, SequenceOfMovesWaitsAndCallbacksLandsOnTheExpectedFrames) {
    std::vector<std::pair<std::string, unsigned long>> calls;
    unsigned long start = frame();
    node->setPosition(10, 20);
    node->runAction(Sequence::create(
        MoveTo::create(0.5f, Vec2(110, 20)),
        CallFunc::create([&] { calls.push_back({"moved", frame() - start + 1}); }),
        DelayTime::create(0.25f),
        MoveBy::create(1.0f, Vec2(0, -20)),
        CallFuncN::create([&](Node* target) {
            EXPECT_EQ(target, node);
            calls.push_back({"done", frame() - start + 1});
        }),
        nullptr));

    runFrames(15);
    // Half of the first move: 10 + 100 * 0.25 / 0.5 = 60.
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    runFrames(15);  // frame 30 = 0.5 s: the move lands exactly and the callback fires at once
    EXPECT_EQ(node->getPosition(), Vec2(110, 20));
    runFrames(15 + 60);  // 0.25 s wait then 1 s move
    EXPECT_EQ(node->getPosition(), Vec2(110, 0));
    // The wait adds 15 frames and the second move 60, so the last callback is due on frame 30 + 15
    // + 60 = 105, with no frame lost between the parts.
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, unsigned long>>{{"moved", 30}, {"done", 105}}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, LeftoverTimeCarriesIntoTheNextAction) {
    // Frames of 0.1 s over actions of 0.25 s: the sequence must not lose the 0.05 s overhangs.
    node->setPosition(0, 0);
    node->runAction(Sequence::create(MoveBy::create(0.25f, Vec2(100, 0)), MoveBy::create(0.25f, Vec2(100, 0))));
    // Calls the main loop directly to choose a coarser step than runFrames uses.
    for (int i = 0; i < 3; ++i) Director::getInstance()->mainLoop(0.1f);
    // The first move used 0.25 s, and the 0.05 s left over is a fifth of the second: 100 + 20 =
    // 120. Dropping the leftover would give 100.
    EXPECT_NEAR(node->getPositionX(), 120, 1e-3);  // 0.3 s in: 0.05 s into the second move
    for (int i = 0; i < 2; ++i) Director::getInstance()->mainLoop(0.1f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 200);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// One row of the table below: a label for failures, a factory that builds the action when its turn
// comes, and a check of the node once it has ended.
struct EndValueCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node*)> check;
};

TEST_F(ActionTiming, EveryTimedActionEndsExactlyOnItsEndValueAfterItsDuration) {
    // Every row must last 0.5 s in total. Spawn takes its longer part, Repeat adds up 4 * 0.125
    // and Sequence 0.25 + 0.25. A turn to 270 from 0 goes the short way and so ends at -90. The
    // reversed sequence undoes both parts, halving the scale and moving by -8.
    const std::vector<EndValueCase> cases = {
        {"scale to", [] { return ScaleTo::create(0.5f, 2.0f, 3.0f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 2.0f); EXPECT_EQ(n->getScaleY(), 3.0f); }},
        {"scale by", [] { return ScaleBy::create(0.5f, 2.0f); }, [](Node* n) { EXPECT_EQ(n->getScale(), 2.0f); }},
        {"rotate by", [] { return RotateBy::create(0.5f, 90); }, [](Node* n) { EXPECT_EQ(n->getRotation(), 90.0f); }},
        {"rotate to the short way", [] { return RotateTo::create(0.5f, 270); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -90.0f); }},
        {"fade to", [] { return FadeTo::create(0.5f, 120); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 120); }},
        {"fade out", [] { return FadeOut::create(0.5f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"tint to", [] { return TintTo::create(0.5f, 112, 233, 127); },
         [](Node* n) { EXPECT_EQ(n->getColor(), (Color3B{112, 233, 127})); }},
        {"blink leaves it visible", [] { return Blink::create(0.5f, 3); }, [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"elastic scale settles", [] { return EaseElasticOut::create(ScaleTo::create(0.5f, 1.0f), 0.45f); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 1.0f); }},
        {"spawn", [] { return Spawn::create(MoveBy::create(0.5f, Vec2(5, 5)), FadeTo::create(0.25f, 9)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(5, 5)); EXPECT_EQ(n->getOpacity(), 9); }},
        {"repeat", [] { return Repeat::create(MoveBy::create(0.125f, Vec2(1, 0)), 4); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 4); }},
        {"reverse of a sequence", [] { return Sequence::create(MoveBy::create(0.25f, Vec2(8, 0)), ScaleBy::create(0.25f, 2))->reverse(); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 0.5f); EXPECT_FLOAT_EQ(n->getPositionX(), -8); }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Node* target = Node::create();
        scene->addChild(target);
        // A new node already has scale 1, the end value of this case, so it starts from 0 to give
        // the action something to change.
        if (std::string(testCase.name) == "elastic scale settles") target->setScale(0);
        FiniteTimeAction* action = testCase.make();
        ASSERT_NE(action, nullptr);
        EXPECT_FLOAT_EQ(action->getDuration(), 0.5f);
        target->runAction(action);
        // One frame before the end the action must still be running. The 30th frame has to finish
        // it, neither earlier nor later.
        runFrames(29);
        EXPECT_EQ(target->getNumberOfRunningActions(), 1u);
        runFrames(1);
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
        testCase.check(target);
    }
}

TEST_F(ActionTiming, ElasticEaseOvershootsBeforeSettling) {
    float highest = 0;
    // Samples the inside of the curve only, from 0.01 to 0.99. The two ends are checked separately
    // and must be exact, or an eased action would stop slightly off its target.
    for (int i = 1; i < 100; ++i) highest = std::max(highest, EaseElasticOut::curve(i / 100.0f, 0.45f));
    EXPECT_GT(highest, 1.0f);
    EXPECT_EQ(EaseElasticOut::curve(0, 0.45f), 0.0f);
    EXPECT_EQ(EaseElasticOut::curve(1, 0.45f), 1.0f);
}

TEST_F(ActionTiming, ShowHideAndRemoveSelfActInTheirFrame) {
    Node* child = Node::create();
    // RemoveSelf takes the child from its parent, so the test needs its own reference to look at
    // it afterwards.
    child->retain();
    scene->addChild(child);
    child->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create(), RemoveSelf::create()));
    runFrames(1);
    EXPECT_FALSE(child->isVisible());
    // Together with the first frame this makes 6 frames, or 0.1 s. Show and RemoveSelf take no
    // time, so both act in the frame that ends the delay.
    runFrames(5);
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    child->release();
}

TEST_F(ActionTiming, RepeatForeverKeepsItsPeriodAndCallbacksReceiveTheirData) {
    int calls = 0;
    int payload = 7;
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.25f), CallFuncND::create([&](Node*, void* data) { calls += *static_cast<int*>(data); }, &payload))));
    runFrames(60);
    // One second holds four periods of 0.25 s, and each call adds the 7 read through the data
    // pointer. Time lost at a restart would push the fourth call out of the second.
    EXPECT_EQ(calls, 4 * 7);
}

TEST_F(ActionTiming, AClonedSequenceRunsOnASecondNodeIndependently) {
    Node* other = Node::create();
    scene->addChild(other);
    auto* move = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10)));
    node->runAction(move);
    runFrames(30);
    // Copied while the original is half way through. The copy must start from the beginning, so 30
    // frames later it has done only the first move while the original has done both.
    other->runAction(move->clone());
    runFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_FLOAT_EQ(other->getPositionX(), 10);
    EXPECT_NEAR(other->getPositionY(), 0, 1e-3);
}

TEST_F(ActionTiming, StoppingAllActionsFromInsideACallbackIsSafe) {
    bool after = false;
    node->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->stopAllActions(); }),
                                     MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([&] { after = true; })));
    // Ten frames are about 0.17 s, longer than the 0.1 s move, so the last callback would have
    // fired had the sequence gone on after being stopped.
    runFrames(10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(after);
}

}  // namespace

namespace {

class ActionSharing : public EngineFixture {};

TEST_F(ActionSharing, AnActionAlreadyRunningRunsAsACopyOnASecondNode) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    MoveBy* move = MoveBy::create(0.5f, Vec2(10, 0));
    // An idle action is run as it is and handed back. Once it is busy on the first node, the
    // second gets a different object, so callers who want to keep hold of the running action must
    // use the returned pointer.
    EXPECT_EQ(first->runAction(move), move);
    Action* running = second->runAction(move);
    EXPECT_NE(running, move);
    runFrames(30);
    EXPECT_FLOAT_EQ(first->getPositionX(), 10);
    EXPECT_FLOAT_EQ(second->getPositionX(), 10);
}

}  // namespace

namespace {

class MissingParts : public EngineFixture {};

TEST_F(MissingParts, AbsentActionsAreSkippedNotRun) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    Node* node = Node::create();
    scene->addChild(node);
    // A move to a fixed point has no reverse and gives null. The following lines follow such a
    // null into the places where it may end up.
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    node->runAction(Sequence::create(std::vector<FiniteTimeAction*>{MoveTo::create(0.5f, Vec2(5, 0))->reverse(),
                                                                     MoveBy::create(0.5f, Vec2(5, 0))}));
    // The missing first part takes no time and does not end the list, so the remaining move
    // finishes after its own 0.5 s.
    runFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
}

}  // namespace
