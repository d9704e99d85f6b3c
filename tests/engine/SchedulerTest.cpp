/*
 * Drives the director's scheduler by whole frames and counts the callbacks that result. The
 * expected numbers rest on 60 frames making one second, so 30 frames are half a second. Callbacks
 * are registered under the address of a target, and the tests use local integers for that, since
 * only their identity matters. The tests cover timers, per-frame updates, pausing, changes made
 * from inside a callback, functions queued by another thread, and nodes whose timers depend on
 * being on stage.
 */
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

class SchedulerTest : public EngineFixture {
protected:
    Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
};

// Times are in seconds. An interval of 0 means every frame, and repeat counts the calls after the
// first, so repeat 2 gives 3 calls. With a delay, the first call comes when the delay ends, not
// one interval later.
struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    int expectedCalls;
};

TEST_F(SchedulerTest, IntervalTimersFireTheRightNumberOfTimes) {
    const TimerCase cases[] = {
        {"every second, forever, 10 s", 1.0f, Scheduler::kRepeatForever, 0, 600, 10},
        {"every second, just short of 10 s", 1.0f, Scheduler::kRepeatForever, 0, 599, 9},
        {"repeat 2 means 3 calls", 0.5f, 2, 0, 600, 3},
        {"delay then interval", 1.0f, Scheduler::kRepeatForever, 2.0f, 300, 4},  // at 2, 3, 4, 5 s
        {"once after a delay", 0, 0, 0.5f, 600, 1},
        {"every frame", 0, Scheduler::kRepeatForever, 0, 90, 90},
        {"interval shorter than a frame catches up", 0.005f, Scheduler::kRepeatForever, 0, 60, 200},
    };
    int target = 0;  // a plain object as the target
    for (const TimerCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        int calls = 0;
        double timeSeen = 0;
        scheduler()->schedule([&](float dt) { ++calls; timeSeen += dt; }, &target, testCase.interval, testCase.repeat,
                              testCase.delay, false, "timer");
        runFrames(testCase.frames);
        EXPECT_EQ(calls, testCase.expectedCalls);
        // The callback holds references to counters that die with this loop pass, and the next
        // case reuses the same target and name, so the timer has to go now.
        scheduler()->unscheduleAllForTarget(&target);
        EXPECT_FALSE(scheduler()->isScheduled("timer", &target));
    }
}

TEST_F(SchedulerTest, OneSecondTimerAddsUpExactSeconds) {
    int target = 0;
    double online = 0;
    scheduler()->schedule([&](float dt) { online += dt; }, &target, 1.0f, false, "countdown");
    runFrames(60 * 60);
    // The sum is 60 calls of 1.0. Rounding error in the dt values would show here, as the
    // comparison allows only four units in the last place.
    EXPECT_DOUBLE_EQ(online, 60.0);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderScheduled) {
    std::string order;
    int a = 0, b = 0, c = 0, d = 0;
    scheduler()->scheduleUpdate(&a, 5, false, [&](float) { order += 'a'; });
    scheduler()->scheduleUpdate(&b, -1, false, [&](float) { order += 'b'; });
    scheduler()->scheduleUpdate(&c, 5, false, [&](float) { order += 'c'; });
    scheduler()->scheduleUpdate(&d, 0, false, [&](float) { order += 'd'; });
    // Lower priorities run first: b at -1, d at 0, then a and c, which tie at 5 and keep the order
    // they were scheduled in.
    runFrames(1);
    EXPECT_EQ(order, "bdac");
}

TEST_F(SchedulerTest, PausedTargetsStandStillAndResumeWhereTheyWere) {
    int target = 0;
    int calls = 0;
    scheduler()->schedule([&](float) { ++calls; }, &target, 1.0f, false, "tick");
    // 90 frames are 1.5 seconds: one call, with half a second already counted towards the next.
    // The 600 paused frames must add nothing to it.
    runFrames(90);
    scheduler()->pauseTarget(&target);
    EXPECT_TRUE(scheduler()->isTargetPaused(&target));
    runFrames(600);
    EXPECT_EQ(calls, 1);
    scheduler()->resumeTarget(&target);
    runFrames(30);  // the half second left from before the pause
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, CallbacksMayScheduleAndUnscheduleDuringTheFrame) {
    int self = 0, other = 0, added = 0;
    int selfCalls = 0, otherCalls = 0, addedCalls = 0;
    scheduler()->scheduleUpdate(&self, 0, false, [&](float) {
        ++selfCalls;
        // The function goes on using its captures after unscheduling itself, so the scheduler must
        // keep a running callback alive until it returns.
        scheduler()->unscheduleUpdate(&self);
        scheduler()->unscheduleAllForTarget(&other);
        scheduler()->scheduleUpdate(&added, 0, false, [&](float) { ++addedCalls; });
    });
    // Priority 1 puts this after the callback above in the same frame, so it is removed before its
    // first turn.
    scheduler()->scheduleUpdate(&other, 1, false, [&](float) { ++otherCalls; });
    runFrames(1);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 0);
    EXPECT_EQ(addedCalls, 0);  // starts next frame
    runFrames(3);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(addedCalls, 3);
}

TEST_F(SchedulerTest, FunctionsFromOtherThreadsRunInsideTheNextFrame) {
    std::vector<int> ran;
    std::thread worker([&] {
        // The index is captured by value because each function runs long after the loop has moved
        // on.
        for (int i = 0; i < 3; ++i) scheduler()->performFunctionInMainThread([&ran, i] { ran.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    runFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST_F(SchedulerTest, NodeSchedulesFollowTheNodeOnAndOffStage) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    Node* node = Node::create();
    // This reference keeps the node alive while no parent holds it: before addChild, and after
    // removeFromParent, when it is still queried. The release at the end balances it.
    node->retain();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.5f, "half");
    runFrames(60);
    EXPECT_EQ(calls, 0);  // not on stage yet
    scene->addChild(node);
    runFrames(60);
    EXPECT_EQ(calls, 2);
    node->removeFromParent();  // clean-up unschedules
    runFrames(60);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(node->isScheduled("half"));
    node->release();
}

}  // namespace
