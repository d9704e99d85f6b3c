// Engine hot path: 2,000 nodes each running a repeat-forever sequence of move, scale, fade and a
// call-back. Prints the per-frame update time, its share of a 60 Hz frame, and heap allocations
// per frame once every action runs (counted by replacing the global operator new).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "BenchSupport.h"
#include "engine/CallFunc.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FadeTo.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"

int main() {
    constexpr int kNodes = 2000;
    constexpr float kFrame = 1.0f / 60;
    constexpr int kWarmUpFrames = 120;  // every sequence has gone round once
    constexpr int kMeasuredFrames = 1200;

    Clock::getInstance()->useSimulatedTime(true);
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(kFrame);

    long callbacks = 0;
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->setPosition(float(i % 800), float(i % 480));
        scene->addChild(node);
        float stagger = 0.1f + 0.001f * float(i % 100);
        node->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(stagger, Vec2(10, 5)), ScaleTo::create(0.2f, 1.5f), FadeTo::create(0.15f, 100),
            CallFunc::create([&callbacks] { ++callbacks; }), MoveBy::create(stagger, Vec2(-10, -5)),
            ScaleTo::create(0.2f, 1.0f), FadeTo::create(0.15f, 255))));
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) director->mainLoop(kFrame);

    long allocationsBefore = bench::allocationCount.load();
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kMeasuredFrames; ++frame) director->mainLoop(kFrame);
    auto elapsed = std::chrono::steady_clock::now() - start;
    long allocationsDuring = bench::allocationCount.load() - allocationsBefore;

    double frameMs = std::chrono::duration<double, std::milli>(elapsed).count() / kMeasuredFrames;
    double sharePct = frameMs / (1000.0 / 60) * 100;
    std::printf("nodes %d, frames %d, call-backs %ld\n", kNodes, kMeasuredFrames, callbacks);
    std::printf("FIGURE frame_update_ms %.4f\n", frameMs);
    std::printf("FIGURE frame_share_pct %.3f\n", sharePct);
    std::printf("FIGURE allocs_per_frame %.3f\n", double(allocationsDuring) / kMeasuredFrames);
    director->reset();
    return 0;
}
