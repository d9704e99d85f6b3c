#include "engine/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/InputRouter.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace {

class Session {
public:
    Session(Application& application, const HostOptions& options) : application_(application), options_(options) {}
    ~Session();
    int run();

private:
    bool open();
    void fitToWindow();
    void handle(const SDL_Event& event);
    void setForeground(bool foreground);

    Application& application_;
    const HostOptions& options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    InputRouter input_;
    bool quit_ = false;
    bool foreground_ = true;
    bool launched_ = false;
};

Session::~Session() {
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool Session::open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "window: cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow("Hordefire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.frameWidth, options_.frameHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::fprintf(stderr, "window: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 192);
    renderer_.reset(Renderer::createForWindow(window_));
    if (!renderer_) return false;
    input_.openControllers();
    return true;
}

// The design area after the policy, scaled to the window and centred; rounding leaves at most a
// thin black border.
void Session::fitToWindow() {
    Director* director = Director::getInstance();
    Size pixels(float(renderer_->getOutputWidth()), float(renderer_->getOutputHeight()));
    if (pixels.width <= 0 || pixels.height <= 0) return;
    director->setFrameSize(pixels);
    if (launched_) director->setDesignResolutionSize(800, 480, Director::policyForFrameSize(pixels));
    Size design = director->getWinSize();
    float scale = director->getContentScale();
    Vec2 offset((pixels.width - design.width * scale) / 2, (pixels.height - design.height * scale) / 2);
    renderer_->setViewport(design, scale, offset);
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    input_.setMapping(offset, scale, pixels, windowWidth > 0 ? pixels.width / float(windowWidth) : 1);
}

void Session::setForeground(bool foreground) {
    if (foreground == foreground_) return;
    foreground_ = foreground;
    if (foreground) {
        application_.applicationWillEnterForeground();
    } else {
        Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
        application_.applicationDidEnterBackground();
    }
}

void Session::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        quit_ = true;
        return;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        bool fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: fitToWindow(); break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: setForeground(false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: setForeground(true); break;
            default: break;
        }
        return;
    }
    input_.route(event);
}

int Session::run() {
    if (!open()) return 1;
    Clock::getInstance()->useSimulatedTime(false);  // a window lives in real time
    fitToWindow();
    if (!application_.applicationDidFinishLaunching()) return 1;
    launched_ = true;
    fitToWindow();

    Director* director = Director::getInstance();
    director->setRenderCallback([this](Scene* scene) { renderer_->drawFrame(scene); });
    double interval = director->getAnimationInterval();
    double last = Clock::getInstance()->monotonicSeconds();
    long frames = 0;
    while (!quit_ && !director->isEndRequested() && (options_.maxFrames < 0 || frames < options_.maxFrames)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (quit_) break;
        double now = Clock::getInstance()->monotonicSeconds();
        // A long stall (a debugger, a dragged window) must not turn into one giant step.
        float dt = float(std::clamp(now - last, 0.0, 0.25));
        last = now;
        if (director->isAnimating()) {
            // Keeping a copy of a frame costs a read-back: only the frames that may be the last.
            bool mayBeLast = options_.maxFrames < 0 || frames + 1 >= options_.maxFrames;
            renderer_->setCapturing(!options_.screenshotPath.empty() && mayBeLast);
            director->mainLoop(dt);
            ++frames;
        }
        double spent = Clock::getInstance()->monotonicSeconds() - now;
        double rest = (director->isAnimating() ? interval : 0.1) - spent;
        if (rest > 0) SDL_Delay(Uint32(rest * 1000));
    }
    // Closing the window is leaving the game: it goes to the background first, as on a phone,
    // so what the background routine saves is not lost.
    setForeground(false);
    director->setRenderCallback(nullptr);
    int code = 0;
    if (!options_.screenshotPath.empty() && !renderer_->saveScreenshot(options_.screenshotPath)) code = 1;
    director->shutdown();
    return code;
}

}  // namespace

int WindowHost::run(Application& application, const HostOptions& options) {
    Session session(application, options);
    return session.run();
}
