#include "engine/Application.h"

#include "engine/Clock.h"
#include "engine/Director.h"

Application* Application::instance_ = nullptr;

Application::Application() { instance_ = this; }

Application::~Application() {
    if (instance_ == this) instance_ = nullptr;
}

Application* Application::getInstance() { return instance_; }

int Application::runHeadless(long maxFrames) {
    Clock::getInstance()->useSimulatedTime(true);
    if (!applicationDidFinishLaunching()) return 1;
    Director* director = Director::getInstance();
    for (long frame = 0; !director->isEndRequested() && (maxFrames < 0 || frame < maxFrames); ++frame)
        director->mainLoop(float(director->getAnimationInterval()));
    director->shutdown();
    return 0;
}
