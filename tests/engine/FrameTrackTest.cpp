/*
 * Plays sprite animations through a FrameTrack and checks the frames shown and the marks reported,
 * first against the equivalent actions and then against worked-out numbers. The fixture registers
 * named frames and runs a scene, so the Director's main loop steps the actions, while a track
 * moves only when the test calls advance. Each advance returns a bit mask of the marks passed in
 * that step, which the tests collect with the step's number.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/FrameTrack.h"
#include "engine/RepeatForever.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace {

class FrameTrackTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        texture = Texture2D::createPlaceholder();
        // Held until TearDown, since the frame loop drains the autorelease pool while a test runs.
        texture->retain();
        // Twelve frames, body0 to body11, are as many as the longest case below asks for.
        for (int i = 0; i < 12; ++i) {
            const std::string name = "body" + std::to_string(i) + ".png";
            SpriteFrameCache::getInstance()->addSpriteFrame(
                SpriteFrame::create(texture, Rect(float(i), 0, 4, 4), name), name);
        }
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }
    void TearDown() override {
        // The cache is a singleton, so frames left in it would still be there for the next test.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        texture->release();
        EngineFixture::TearDown();
    }
    Sprite* addBody() {
        Sprite* body = Sprite::createWithSpriteFrameName("body0.png");
        scene->addChild(body);
        return body;
    }
    static std::string frameOf(const Sprite* body) { return body->getSpriteFrame()->getName(); }

    Texture2D* texture = nullptr;
    Scene* scene = nullptr;
};

struct Case {
    const char* what;
    int frames;
    float secondsPerFrame;
    std::vector<float> dts;  // repeated until the steps run out
};

// The track shows what the actions it stands in for show, step for step, and reports the swing's
// half-way and end in the very steps their callbacks ran: a walk loop (RepeatForever of Animate) and
// a swing (Spawn of the animation then its end, and half its length then its half-way).
TEST_F(FrameTrackTest, ShowsTheFramesAndReportsTheMarksOfTheActionsItReplaces) {
    const Case cases[] = {
        {"zombie walk pace", 11, 0.025f, {1.0f / 60}},
        {"swing of frame-long frames", 9, 1.0f / 60, {1.0f / 60}},
        {"uneven frames", 7, 0.03f, {1.0f / 60, 0.05f, 0.004f, 1.0f / 30}},
        {"a frame longer than a pass", 3, 0.01f, {0.07f, 1.0f / 60}},
        {"a window's uneven frames", 12, 0.02f, {0.011f, 0.019f, 1.0f / 60, 0.007f, 0.023f, 0.0131f, 0.02f}},
    };
    for (const Case& c : cases) {
        Animation* animation = Animation::createWithFramePattern("body%d.png", 0, c.frames, c.secondsPerFrame);
        animation->retain();  // the frame loop drains the pool, and a track holds nothing
        for (const bool looped : {true, false}) {
            // A fresh pair of sprites for each run, both started before the first step, so neither
            // is ahead of the other.
            Sprite* acted = addBody();
            Sprite* tracked = addBody();
            int step = 0;
            std::vector<int> actedHalf, actedEnd, trackedHalf, trackedEnd;
            if (looped) {
                acted->runAction(RepeatForever::create(Animate::create(animation)));
            } else {
                const float duration = animation->getDuration();
                // Both sequences of the Spawn start together: one calls back after the whole
                // animation, the other after half its duration. The callbacks capture by reference
                // and so log the value step has while mainLoop is running them.
                acted->runAction(Spawn::create(
                    Sequence::create(Animate::create(animation), CallFunc::create([&] { actedEnd.push_back(step); })),
                    Sequence::create(DelayTime::create(duration / 2),
                                     CallFunc::create([&] { actedHalf.push_back(step); }))));
            }
            FrameTrack track;
            track.play(tracked, animation, looped);
            for (step = 0; step < 90; ++step) {
                // The list wraps around: with four entries, step 5 takes entry 1 again.
                const float dt = c.dts[size_t(step) % c.dts.size()];
                Director::getInstance()->mainLoop(dt);
                // The track gets the same dt right after the actions, so both have covered the
                // same time when their frames are compared.
                const unsigned passed = track.advance(dt);
                if (passed & FrameTrack::kHalfWay) trackedHalf.push_back(step);
                if (passed & FrameTrack::kEnd) trackedEnd.push_back(step);
                ASSERT_EQ(frameOf(tracked), frameOf(acted)) << c.what << (looped ? " looped" : " once") << " step " << step;
            }
            // A looped run has no callbacks, so the expected lists stay empty and the track must
            // report no mark at all.
            EXPECT_EQ(trackedHalf, actedHalf) << c.what;
            EXPECT_EQ(trackedEnd, actedEnd) << c.what;
            EXPECT_EQ(track.isRunning(), looped) << c.what;
            // Ends the endless walk before the animation is released and before the variables the
            // callbacks refer to go out of scope.
            acted->stopAllActions();
        }
        animation->release();
    }
}

TEST_F(FrameTrackTest, ASwingReportsHalfWayAndItsEndOnceAndStaysOnItsLastFrame) {
    // 10 frames of 0.1 s: half-way at 0.5 s, the end at 1 s.
    Animation* animation = Animation::createWithFramePattern("body%d.png", 0, 10, 0.1f);
    Sprite* body = addBody();
    FrameTrack track;
    // The second round plays on the same, finished track: play has to start its time and both
    // marks afresh.
    for (int swing = 0; swing < 2; ++swing) {
        track.play(body, animation, false);
        EXPECT_EQ(frameOf(body), "body0.png");
        std::vector<std::pair<int, unsigned>> marks;
        // The end falls in frame 60, so the 60 frames after it show that a finished track reports
        // nothing more.
        for (int frame = 1; frame <= 120; ++frame) {
            if (const unsigned passed = track.advance(kFrame)) marks.push_back({frame, passed});
        }
        const std::vector<std::pair<int, unsigned>> expected = {{30, FrameTrack::kHalfWay}, {60, FrameTrack::kEnd}};
        EXPECT_EQ(marks, expected) << "swing " << swing;
        EXPECT_FALSE(track.isRunning());
        EXPECT_EQ(frameOf(body), "body9.png");
    }
}

TEST_F(FrameTrackTest, APausedTrackHoldsItsFrameAndTimeAndAStoppedOneReportsNothing) {
    Animation* animation = Animation::createWithFramePattern("body%d.png", 0, 10, 0.1f);
    Sprite* body = addBody();
    FrameTrack track;
    track.play(body, animation, false);
    for (int frame = 0; frame < 20; ++frame) track.advance(kFrame);
    const std::string held = frameOf(body);
    // 20 frames at 60 a second are 0.333 s, in which three frames of 0.1 s have passed, so the
    // fourth, body3, is showing.
    EXPECT_EQ(held, "body3.png");

    track.pause();
    for (int frame = 0; frame < 120; ++frame) EXPECT_EQ(track.advance(kFrame), 0u);
    EXPECT_EQ(frameOf(body), held);
    track.resume();
    int halfWayAt = 0;
    for (int frame = 1; frame <= 10 && halfWayAt == 0; ++frame) {
        if (track.advance(kFrame) & FrameTrack::kHalfWay) halfWayAt = frame;
    }
    EXPECT_EQ(halfWayAt, 10);  // the 20 frames before the pause count, the 120 paused ones do not

    track.stop();
    for (int frame = 0; frame < 120; ++frame) EXPECT_EQ(track.advance(kFrame), 0u);
    // Stopped at half-way, 0.5 s in: five frames of 0.1 s are over and the sixth, body5, stays on
    // the sprite.
    EXPECT_EQ(frameOf(body), "body5.png");
    EXPECT_FALSE(track.isRunning());
}

}  // namespace
