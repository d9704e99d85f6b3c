/*
 * Wraps the program's steps in the engine calls that launch, background and foreground need.
 * Launch sets up the screen and audio, then resource reading, then the profile, and only then asks
 * for the first scene. An empty step is skipped, except that launch fails without a first scene.
 */
#include "startup/GameApplication.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/ResourceDecoder.h"
#include "startup/AndroidInterface.h"
#include "startup/BuildSettings.h"
#include "startup/UmengHelper.h"

GameApplication::GameApplication(bool headless, Steps steps) : headless(headless), steps(std::move(steps)) {}

GameApplication::~GameApplication() {
    HttpClient::getInstance()->shutdown();
    AudioEngine::getInstance()->end();
}

void GameApplication::prepareResources() {
    ResourceDecoder::getInstance()->setKeyAndSign(BuildSettings::kResourceKey, BuildSettings::kResourceSign);
    FileUtils::getInstance()->addSearchPath("resX");
}

bool GameApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // Scenes are laid out in 800 by 480 units whatever the real size; the frame's size only
    // selects how that area is fitted.
    director->setDesignResolutionSize(800, 480, Director::policyForFrameSize(director->getFrameSize()));
    director->setAnimationInterval(1.0 / 60);
    AudioEngine::getInstance()->initialise(!headless);

    AndroidInterface* host = AndroidInterface::getInstance();
    UmengHelper::mobclickStart(BuildSettings::kAnalyticsKey, host->getChannelName());
    UmengHelper::profileSignIn(host->getDeviceID());
    prepareResources();  // before any resource is read

    // Comes after prepareResources because building the profile reads tables, and before the first
    // scene is made.
    run(steps.buildProfile);
    Scene* first = steps.firstScene ? steps.firstScene() : nullptr;
    // Reports a failed launch before the director is handed a null scene.
    if (first == nullptr) return false;
    director->runWithScene(first);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    // The animation stops before the battle is paused and the profile saved; returning to the
    // foreground starts it again before its own steps.
    Director::getInstance()->stopAnimation();
    run(steps.enterBackground);
    run(steps.pauseMusic);
    UmengHelper::mobclickEnterBg();
}

void GameApplication::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    run(steps.enterForeground);
    run(steps.resumeMusic);
    UmengHelper::mobclickEnterFg();
}

void GameApplication::applicationWillTerminate() { run(steps.terminate); }
