/*
 * Keeps the current application object and drives it through a headless run: launch, frames, then
 * the exit routines and the Director's shutdown.
 */
#include "engine/Application.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/ExitSignals.h"

Application* Application::instance_ = nullptr;

Application::Application() { instance_ = this; }

Application::~Application() {
    // A later application may have taken the slot; it stays registered when an earlier one is
    // destroyed.
    if (instance_ == this) instance_ = nullptr;
}

Application* Application::getInstance() { return instance_; }

int Application::runHeadless(long maxFrames, const std::function<bool()>& beforeFrame) {
    Clock::getInstance()->useSimulatedTime(true);
    if (!applicationDidFinishLaunching()) return 1;
    Director* director = Director::getInstance();
    for (long frame = 0; !director->isEndRequested() && (maxFrames < 0 || frame < maxFrames); ++frame) {
        // The signal is tested first, so beforeFrame is not called once an exit has been asked
        // for.
        if (ExitSignals::caught() || (beforeFrame && !beforeFrame())) break;
        director->mainLoop(float(director->getAnimationInterval()));
    }
    int code = 0;
    if (ExitSignals::caught()) {
        applicationDidEnterBackground();
        code = ExitSignals::exitCode();
    }
    applicationWillTerminate();
    director->shutdown();
    return code;
}
