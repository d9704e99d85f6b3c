#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/TemporaryDirectory.h"
#include "engine/UserDefault.h"
#include "engine/Scene.h"
#include "engine/WindowHost.h"

namespace {

// The host's window: the only one, so the first id SDL hands out.
SDL_Window* hostWindow() { return SDL_GetWindowFromID(1) ? SDL_GetWindowFromID(1) : SDL_GetKeyboardFocus(); }

void pushWindowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    SDL_PushEvent(&event);
}

// Plays a short script of window events once the window is up and notes what the host did.
class ScriptedApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        frameAtLaunch = director->getFrameSize();
        director->setDesignResolutionSize(800, 480, Director::policyForFrameSize(director->getFrameSize()));
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        scene->schedule([this](float) { step(); }, 0, "script");
        return true;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        Director::getInstance()->startAnimation();
    }

    void step() {
        switch (frame++) {
            case 1:
                SDL_SetWindowSize(hostWindow(), 1280, 720);
                break;
            case 3:
                winSizeAfterResize = Director::getInstance()->getWinSize();
                pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // one background call for both
                pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
                break;
            case 5: {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                break;
            }
            default: break;
        }
    }

    int frame = 0;
    int backgrounds = 0, foregrounds = 0;
    Size winSizeAfterResize;
    Size frameAtLaunch;
};

class WindowHostRun : public EngineFixture {};

}  // namespace

TEST_F(WindowHostRun, FollowsTheWindowAndItsFocusAndEndsWhenClosed) {
    ScriptedApplication application;
    HostOptions options;
    options.maxFrames = 600;  // a safety net; the script closes the window long before
    EXPECT_EQ(WindowHost::run(application, options), 0);
    EXPECT_LT(application.frame, 100) << "closing the window ends the loop";
    EXPECT_EQ(application.backgrounds, 2) << "once for the lost focus, once more on closing";
    EXPECT_EQ(application.foregrounds, 1);
    // 1280 x 720 is wider than 1.5: all 480 points of height, the width follows the window's shape.
    EXPECT_FLOAT_EQ(application.winSizeAfterResize.height, 480);
    EXPECT_NEAR(application.winSizeAfterResize.width, 853.3f, 0.1f);
}

TEST_F(WindowHostRun, TheWindowOpensAtTheSizeItHadLastTime) {
    TemporaryDirectory saves;
    FileUtils::getInstance()->setWritablePath(saves.path());
    UserDefault::getInstance()->reload();
    HostOptions options;
    options.maxFrames = 600;
    options.rememberWindow = true;
    {
        ScriptedApplication first;  // resizes its window to 1280 x 720, then closes it
        EXPECT_EQ(WindowHost::run(first, options), 0);
        EXPECT_EQ(first.frameAtLaunch, Size(800, 480));
    }
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("WindowWidth"), 1280);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("WindowHeight"), 720);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("WindowFullScreen", true));
    UserDefault::getInstance()->reload();  // as the next start reads it from disk
    ScriptedApplication second;
    EXPECT_EQ(WindowHost::run(second, options), 0);
    // No bigger than the desktop, though (the test driver's display is 1024 wide).
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SDL_Rect usable{0, 0, 1280, 720};
    SDL_GetDisplayUsableBounds(0, &usable);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(second.frameAtLaunch, Size(float(std::min(1280, usable.w)), float(std::min(720, usable.h))));
    FileUtils::getInstance()->setWritablePath("");
}
