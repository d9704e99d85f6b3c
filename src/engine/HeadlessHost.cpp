#include "engine/HeadlessHost.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/ExitSignals.h"
#include "engine/InputReplay.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

int HeadlessHost::run(Application& application, const HostOptions& options) {
    ExitSignals::install();
    Director* director = Director::getInstance();
    director->setFrameSize(Size(800, 480));
    std::unique_ptr<Renderer> renderer;
    if (!options.screenshotPath.empty()) {
        renderer.reset(Renderer::createOffscreen(800, 480));
        if (!renderer) return 1;
        renderer->setCapturing(true);
        director->setRenderCallback([&](Scene* scene) {
            bool lastFrame = options.maxFrames >= 0 && long(director->getTotalFrames()) >= options.maxFrames;
            if (lastFrame || director->isEndRequested()) renderer->drawFrame(scene);
        });
    }
    InputReplay* replay = options.replay;
    int code = application.runHeadless(options.maxFrames, [director, replay] {
        if (replay != nullptr) replay->feedUpTo(long(director->getTotalFrames()));
        return true;
    });
    director->setRenderCallback(nullptr);
    if (renderer && !renderer->saveScreenshot(options.screenshotPath)) code = code ? code : 1;
    return code;
}
