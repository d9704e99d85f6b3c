/*
 * Checks the launch, background and foreground handling of GameApplication with steps that only
 * write their names into a list. Each test hands these recording steps to an application, calls
 * its life-cycle methods, then compares the list and the state of the Director. The Director, the
 * ResourceDecoder and the FileUtils are shared by the tests, so the fixture puts them back after
 * each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ResourceDecoder.h"
#include "engine/Scene.h"
#include "startup/BuildSettings.h"
#include "startup/GameApplication.h"

namespace {

// recordingSteps() gives lambdas that hold a pointer to the fixture and append to calls. A test
// may replace one step before it builds the application, since the steps are handed over in the
// constructor.
class GameApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { searchPaths = FileUtils::getInstance()->getSearchPaths(); }

    void TearDown() override {
        Director::getInstance()->reset();
        Director::getInstance()->startAnimation();
        ResourceDecoder::getInstance()->setKeyAndSign("", "");
        FileUtils::getInstance()->setSearchPaths(searchPaths);
    }

    std::vector<std::string> searchPaths;

    // Steps that note when they run; the first scene is a plain one.
    GameApplication::Steps recordingSteps() {
        GameApplication::Steps steps;
        steps.buildProfile = [this] { calls.push_back("profile"); };
        steps.firstScene = [this] {
            calls.push_back("scene");
            first = Scene::create();
            return first;
        };
        steps.enterBackground = [this] { calls.push_back("background"); };
        steps.enterForeground = [this] { calls.push_back("foreground"); };
        steps.pauseMusic = [this] { calls.push_back("pause music"); };
        steps.resumeMusic = [this] { calls.push_back("resume music"); };
        return steps;
    }

    std::vector<std::string> calls;
    Scene* first = nullptr;
};

TEST_F(GameApplicationTest, LaunchSetsTheScreenAndTheDecoderBeforeTheProfileThenRunsTheFirstScene) {
    struct Case {
        Size frame;
        Size design;
    };
    // The width-to-height ratio picks the side that stays fixed. 1280 / 720 is about 1.78, so the
    // height is 480 and the width 1280 * 480 / 720 = 853.33. 1024 / 768 is about 1.33, so the
    // width is 800 and the height 768 * 800 / 1024 = 600.
    const Case cases[] = {
        {Size(1280, 720), Size(853.33f, 480)},  // wider than 1.5: fixed height
        {Size(1024, 768), Size(800, 600)},
        {Size(960, 640), Size(800, 533.33f)},  // exactly 1.5: fixed width
    };
    for (Case c : cases) {
        calls.clear();
        Director* director = Director::getInstance();
        director->reset();
        // The frame size has to be in place before the launch, because the visible size checked
        // below is worked out from it.
        director->setFrameSize(c.frame);
        ResourceDecoder::getInstance()->setKeyAndSign("", "");
        bool decoderReadyForProfile = false;
        GameApplication::Steps steps = recordingSteps();
        // The decoder is asked from inside the profile step. A check after the launch would also
        // pass if the sign were set too late for the profile to be read.
        steps.buildProfile = [&] {
            std::string marked = BuildSettings::kResourceSign + std::string("x");
            decoderReadyForProfile = ResourceDecoder::getInstance()->isEncrypted(marked);
            calls.push_back("profile");
        };
        GameApplication application(true, steps);
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        EXPECT_TRUE(decoderReadyForProfile);
        Size visible = director->getVisibleSize();
        EXPECT_NEAR(visible.width, c.design.width, 0.5f) << c.frame.width;
        EXPECT_NEAR(visible.height, c.design.height, 0.5f) << c.frame.width;
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
        // One frame is run before the running scene is compared with the one the step created.
        director->mainLoop(1.0f / 60);
        EXPECT_EQ(director->getRunningScene(), first);
        EXPECT_EQ(calls, (std::vector<std::string>{"profile", "scene"}));
    }
}

TEST_F(GameApplicationTest, BackgroundAndForegroundStopAndRestartTheFrameLoop) {
    GameApplication application(true, recordingSteps());
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    // Drops the launch's own \"profile\" and \"scene\" entries, so that the final list holds just
    // the four calls made by the two switches, in their order.
    calls.clear();
    application.applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    application.applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "pause music", "foreground", "resume music"}));
}

TEST_F(GameApplicationTest, WithoutAFirstSceneTheLaunchFails) {
    GameApplication::Steps steps = recordingSteps();
    // This step hands back no scene, which the launch has to report as false.
    steps.firstScene = [] { return static_cast<Scene*>(nullptr); };
    GameApplication application(true, steps);
    EXPECT_FALSE(application.applicationDidFinishLaunching());
}

}  // namespace
