/*
 * Drives the director through scene changes, fades, shutdown and screen sizes, and checks the
 * order in which it calls scene hooks. Scenes write each hook to a shared journal, which a test
 * compares with the expected list and clears between steps. The fixture starts every test with
 * scene "a" already running and the journal empty. Requests take effect in a later frame, so a
 * test runs frames before it looks.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/DelayTime.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TransitionFade.h"
#include "engine/VisibleRect.h"

namespace {

// Shared by all scenes, because the tests care about the order between scenes as well as within
// one. It outlives a test, hence the clearing in SetUp.
std::vector<std::string> journal;

// Each hook calls the base class first and writes its entry afterwards, so an entry means that the
// base class has finished that step.
class RecordingScene : public Scene {
public:
    static RecordingScene* create(const std::string& name) {
        auto* scene = adoptAutoreleased(new RecordingScene(name));
        scene->init();
        return scene;
    }
    void onEnter() override { Scene::onEnter(); journal.push_back(name_ + ".enter"); }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        journal.push_back(name_ + ".entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        journal.push_back(name_ + ".leaving");
    }
    void onExit() override { Scene::onExit(); journal.push_back(name_ + ".exit"); }
    void cleanup() override { Scene::cleanup(); journal.push_back(name_ + ".cleanup"); }

private:
    explicit RecordingScene(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

using Journal = std::vector<std::string>;

class DirectorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
        director()->runWithScene(RecordingScene::create("a"));
        runFrames(1);
        // Drops the entries of "a" entering, so that tests list only what they cause themselves.
        journal.clear();
    }
    Director* director() { return Director::getInstance(); }
};

TEST_F(DirectorTest, ReplacePushAndPopWithoutFadeCallTheHooksInOrder) {
    director()->pushScene(RecordingScene::create("b"));
    runFrames(1);
    // No cleanup for "a": it stays on the stack under "b" and will be entered again.
    EXPECT_EQ(journal, (Journal{"a.leaving", "a.exit", "b.enter", "b.entered"}));
    EXPECT_EQ(director()->getSceneStackSize(), 2u);

    journal.clear();
    director()->replaceScene(RecordingScene::create("c"));
    runFrames(1);
    // A replaced scene does not come back, so it is cleaned up after its exit. Only the top of the
    // stack changes; "a" still lies below and is what the pop returns to.
    EXPECT_EQ(journal, (Journal{"b.leaving", "b.exit", "b.cleanup", "c.enter", "c.entered"}));

    journal.clear();
    director()->popScene();
    runFrames(1);
    EXPECT_EQ(journal, (Journal{"c.leaving", "c.exit", "c.cleanup", "a.enter", "a.entered"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, FadeReplaceEntersTheNewSceneAtOnceAndFinishesWhenTheFadeEnds) {
    Scene* b = RecordingScene::create("b");
    director()->replaceScene(b, 0.5f);
    runFrames(1);
    // With a fade, "a" has begun to leave but has not exited, since both scenes are still needed
    // while the fade runs.
    EXPECT_EQ(journal, (Journal{"a.leaving", "b.enter"}));
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_NE(dynamic_cast<TransitionFade*>(director()->getRunningScene()), nullptr);

    journal.clear();
    // The first frame starts the fade and adds no time to it. These 29 bring it to 0.483 s, still
    // short of the end; the next one reaches 0.5 s.
    runFrames(29);
    EXPECT_TRUE(journal.empty());
    runFrames(1);  // 0.5 s after the request's frame
    EXPECT_EQ(journal, (Journal{"a.exit", "a.cleanup", "b.entered"}));
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, FadePushKeepsTheSceneBelowAndFadePopReturnsToIt) {
    director()->pushScene(RecordingScene::create("b"), 0.5f);
    // One frame to start the fade and 30 to run its 0.5 s.
    runFrames(31);
    EXPECT_EQ(journal, (Journal{"a.leaving", "b.enter", "a.exit", "b.entered"}));
    EXPECT_EQ(director()->getSceneStackSize(), 2u);

    journal.clear();
    director()->popScene(0.5f);
    runFrames(31);
    EXPECT_EQ(journal, (Journal{"b.leaving", "a.enter", "b.exit", "b.cleanup", "a.entered"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, RequestsDuringAFadeWaitForItToEnd) {
    director()->replaceScene(RecordingScene::create("b"), 0.5f);
    runFrames(10);
    director()->replaceScene(RecordingScene::create("c"));
    // Together with the 10 before, this is frame 31, in which the fade ends. The waiting
    // replacement is carried out in that same frame, so "c" has already entered.
    runFrames(21);
    EXPECT_EQ(journal, (Journal{"a.leaving", "b.enter", "a.exit", "a.cleanup", "b.entered", "b.leaving", "b.exit",
                                "b.cleanup", "c.enter", "c.entered"}));
}

TEST_F(DirectorTest, AFadeHandedInAsTheSceneRunsAsTheDirectorsOwnFade) {
    Scene* b = RecordingScene::create("b");
    director()->replaceScene(TransitionFade::create(0.25f, b));
    // One frame to start and 15 for 0.25 s. Afterwards "b" is the running scene and not the fade
    // that was handed in.
    runFrames(16);
    EXPECT_EQ(journal, (Journal{"a.leaving", "b.enter", "a.exit", "a.cleanup", "b.entered"}));
    EXPECT_EQ(director()->getRunningScene(), b);
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheLoop) {
    director()->popScene();
    runFrames(1);
    EXPECT_TRUE(director()->isEndRequested());
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
    int calls = 0;
    // The callback refers to a local variable. The fixture unschedules everything in TearDown, and
    // no frame runs between the end of the test and that.
    director()->getScheduler()->scheduleUpdate(&calls, 0, false, [&](float) { ++calls; });
    director()->stopAnimation();
    runFrames(5);
    director()->startAnimation();
    runFrames(2);
    // Only the two frames after the restart count; the five stopped ones are not made up for.
    EXPECT_EQ(calls, 2);
}

TEST_F(DirectorTest, ResetLetsGoOfTheNodesThatRanActionsInItsScenes) {
    Node* walker = Node::create();
    // This reference keeps the node alive to be asked for its count at the end, when the scene and
    // the running action have let go.
    walker->retain();
    director()->getRunningScene()->addChild(walker);
    walker->runAction(DelayTime::create(10));
    runFrames(1);

    director()->reset();
    // No frame may follow: only this test's own reference is left.
    EXPECT_EQ(walker->getReferenceCount(), 1u);
    walker->release();
}

TEST_F(DirectorTest, ShutdownLetsGoOfScenesActionsAndCaches) {
    Node* walker = Node::create();
    walker->retain();
    // The action manager holds its target by itself, so shutdown must clear it as well as the
    // scenes.
    walker->runAction(DelayTime::create(10));  // not even in a scene
    SpriteFrame* frame = SpriteFrame::createWithTexture(Texture2D::createPlaceholder(), "walk1.png");
    frame->retain();
    SpriteFrameCache::getInstance()->addSpriteFrame(frame, "walk1.png");
    // The pattern becomes "walk1.png" and is looked up by name, so the frame has to be in the
    // cache before this line.
    Animation* walk = Animation::createWithFramePattern("walk%d.png", 1, 1, 0.1f);
    walk->retain();
    AnimationCache::getInstance()->addAnimation(walk, "Walk_Ani");
    runFrames(1);

    director()->shutdown();
    EXPECT_EQ(journal, (Journal{"a.leaving", "a.exit", "a.cleanup"}));
    // Only this test's own references are left.
    EXPECT_EQ(walker->getReferenceCount(), 1u);
    EXPECT_EQ(walk->getReferenceCount(), 1u);
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("Walk_Ani"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("walk1.png"));
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
    // The animation holds the frame, so it must go before the frame's count can be down to 1.
    walk->release();
    EXPECT_EQ(frame->getReferenceCount(), 1u);
    frame->release();
    walker->release();
}

struct ResolutionCase {
    Size frame;
    ResolutionPolicy policy;
    Size visible;
};

TEST_F(DirectorTest, DesignResolutionFollowsTheFrameShape) {
    // The expected sizes keep one side of the 800 by 480 design and scale the other. A 1280 by 720
    // frame keeps the height and shows 1280 * 480 / 720 = 853.3 across; 1024 by 768 keeps the
    // width and shows 800 * 768 / 1024 = 600 down.
    const ResolutionCase cases[] = {
        {{1280, 720}, ResolutionPolicy::FixedHeight, {1280.0f * 480 / 720, 480}},
        {{1024, 768}, ResolutionPolicy::FixedWidth, {800, 600}},
        {{960, 640}, ResolutionPolicy::FixedWidth, {800, 800.0f * 640 / 960}},  // exactly 1.5
        {{800, 480}, ResolutionPolicy::FixedHeight, {800, 480}},
    };
    for (const auto& testCase : cases) {
        director()->setFrameSize(testCase.frame);
        ResolutionPolicy policy = Director::policyForFrameSize(testCase.frame);
        EXPECT_EQ(policy, testCase.policy);
        director()->setDesignResolutionSize(800, 480, policy);
        EXPECT_FLOAT_EQ(director()->getVisibleSize().width, testCase.visible.width);
        EXPECT_FLOAT_EQ(director()->getVisibleSize().height, testCase.visible.height);
        EXPECT_FLOAT_EQ(VisibleRect::center().x, testCase.visible.width / 2);
        EXPECT_FLOAT_EQ(VisibleRect::rightTop().y, testCase.visible.height);
    }
}

TEST_F(DirectorTest, FramePixelsBecomeDesignPoints) {
    director()->setFrameSize(Size(1600, 960));
    director()->setDesignResolutionSize(800, 480, ResolutionPolicy::FixedHeight);
    // Frame pixels count down from the top and design points up from the bottom, so y is flipped
    // as well as halved: the top left pixel (0, 0) becomes (0, 480).
    EXPECT_EQ(director()->convertFrameToDesign(Vec2(0, 0)), Vec2(0, 480));
    EXPECT_EQ(director()->convertFrameToDesign(Vec2(1600, 960)), Vec2(800, 0));
}

}  // namespace
