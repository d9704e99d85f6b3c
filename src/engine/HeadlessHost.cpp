/*
 * Runs the application's headless loop and, if a screenshot path is given, draws the closing frame
 * offscreen and saves it after the loop. The frame size is set and the render callback installed
 * before the loop starts.
 */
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
    Size pixels(float(options.frameWidth), float(options.frameHeight));
    director->setFrameSize(pixels);
    std::unique_ptr<Renderer> renderer;
    if (!options.screenshotPath.empty()) {
        renderer.reset(Renderer::createOffscreen(options.frameWidth, options.frameHeight));
        if (!renderer) return 1;
        renderer->setCapturing(true);
        director->setRenderCallback([&](Scene* scene) {
            // With a negative maxFrames no frame counts as last, and only an end request leads to
            // drawing.
            bool lastFrame = options.maxFrames >= 0 && long(director->getTotalFrames()) >= options.maxFrames;
            if (!lastFrame && !director->isEndRequested()) return;
            // The design area after the application's policy, centred in the frame as a window shows it.
            Size design = director->getWinSize();
            float scale = director->getContentScale();
            // A design 800 wide at scale 1 in a frame of 1000 pixels gets (1000 - 800) / 2 = 100
            // pixels on the left.
            renderer->setViewport(design, scale,
                                  Vec2((pixels.width - design.width * scale) / 2, (pixels.height - design.height * scale) / 2));
            renderer->drawFrame(scene);
        });
    }
    InputReplay* replay = options.replay;
    int code = application.runHeadless(options.maxFrames, [director, replay] {
        if (replay != nullptr) replay->feedUpTo(long(director->getTotalFrames()));
        return true;
    });
    // The callback refers to locals of this function, so it must be gone before they are.
    director->setRenderCallback(nullptr);
    // A failed save turns code 0 into 1 but keeps any other code.
    if (renderer && !renderer->saveScreenshot(options.screenshotPath)) code = code ? code : 1;
    return code;
}
