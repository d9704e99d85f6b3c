#include "engine/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/ExitSignals.h"
#include "engine/InputFeed.h"
#include "engine/InputRecorder.h"
#include "engine/InputReplay.h"
#include "engine/InputRouter.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

namespace {

constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";
constexpr const char* kFullScreenKey = "WindowFullScreen";
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 192;
// While nothing moves (a paused battle, a still menu) four drawings a second show the clock ticking;
// input is answered in the next frame all the same.
constexpr double kStillDrawInterval = 0.25;

double secondsNow() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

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
    void toggleFullScreen();
    void rememberWindow();
    float pixelsPerWindowPoint() const;
    bool isFullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
    // Recorded and replayed sessions step the game by whole frames, as a headless run does.
    bool stepsFixedFrames() const { return options_.recorder != nullptr || options_.replay != nullptr; }
    void draw(Scene* scene);

    Application& application_;
    const HostOptions& options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    InputRouter input_;
    bool quit_ = false;
    bool foreground_ = true;
    bool launched_ = false;
    bool capturing_ = false;
    double lastDrawn_ = -1;
    bool inputSinceDrawn_ = false;
};

Session::~Session() {
    InputFeed::getInstance()->setRecorder(nullptr);
    InputFeed::getInstance()->setResizeHandler(nullptr);
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool Session::open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "window: cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    int width = options_.frameWidth, height = options_.frameHeight;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.rememberWindow) {
        UserDefault* settings = UserDefault::getInstance();
        width = std::max(kMinimumWidth, settings->getIntegerForKey(kWidthKey, width));
        height = std::max(kMinimumHeight, settings->getIntegerForKey(kHeightKey, height));
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            width = std::min(width, usable.w);
            height = std::min(height, usable.h);
        }
        if (settings->getBoolForKey(kFullScreenKey, false)) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow("Hordefire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        std::fprintf(stderr, "window: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    renderer_.reset(Renderer::createForWindow(window_));
    if (!renderer_) return false;
    input_.openControllers();
    return true;
}

// The design area after the policy, scaled to the window and centred; rounding leaves at most a
// thin black border. Once the game runs, a new size lays the running scene out again at once.
void Session::fitToWindow() {
    Director* director = Director::getInstance();
    Size pixels(float(renderer_->getOutputWidth()), float(renderer_->getOutputHeight()));
    if (pixels.width <= 0 || pixels.height <= 0) return;
    if (!launched_) director->setFrameSize(pixels);
    else if (options_.replay) director->resizeFrame(pixels);
    else InputFeed::getInstance()->feed(InputEvent::resize(pixels));
    Size design = director->getWinSize();
    float scale = director->getContentScale();
    Vec2 offset((pixels.width - design.width * scale) / 2, (pixels.height - design.height * scale) / 2);
    renderer_->setViewport(design, scale, offset);
    input_.setMapping(offset, scale, pixels, pixelsPerWindowPoint());
}

float Session::pixelsPerWindowPoint() const {
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    return width > 0 ? float(renderer_->getOutputWidth()) / float(width) : 1;
}

void Session::rememberWindow() {
    if (!options_.rememberWindow) return;
    UserDefault* settings = UserDefault::getInstance();
    bool fullScreen = isFullScreen();
    settings->setBoolForKey(kFullScreenKey, fullScreen);
    if (fullScreen || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width < kMinimumWidth || height < kMinimumHeight) return;
    settings->setIntegerForKey(kWidthKey, width);
    settings->setIntegerForKey(kHeightKey, height);
}

void Session::toggleFullScreen() {
    SDL_SetWindowFullscreen(window_, isFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    rememberWindow();
}

void Session::setForeground(bool foreground) {
    if (foreground == foreground_) return;
    foreground_ = foreground;
    InputFeed::getInstance()->feed(InputEvent::lifecycle(foreground));
}

void Session::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        quit_ = true;
        return;
    }
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        bool altEnter = event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT);
        if (event.key.keysym.sym == SDLK_F11 || altEnter) {
            toggleFullScreen();
            return;
        }
    }
    if (event.type == SDL_WINDOWEVENT) {
        inputSinceDrawn_ = true;  // a new size, an uncovered window: show it at once
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                fitToWindow();
                rememberWindow();
                break;
            default: break;
        }
        // A replay brings its own background and foreground moments.
        if (options_.replay) return;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: setForeground(false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: setForeground(true); break;
            default: break;
        }
        return;
    }
    if (options_.replay) return;
    if (input_.route(event)) inputSinceDrawn_ = true;
}

// Every frame while things move or input came; while nothing does, a few a second.
void Session::draw(Scene* scene) {
    double now = secondsNow();
    Director* director = Director::getInstance();
    bool still = !director->getActionManager()->hasRunningActions() && !director->hadMotionThisFrame();
    if (still && !capturing_ && !inputSinceDrawn_ && lastDrawn_ >= 0 && now - lastDrawn_ < kStillDrawInterval) return;
    lastDrawn_ = now;
    inputSinceDrawn_ = false;
    renderer_->drawFrame(scene);
}

int Session::run() {
    ExitSignals::install();
    if (!open()) return 1;
    // A window lives in real time, unless the session is recorded or replayed.
    Clock::getInstance()->useSimulatedTime(stepsFixedFrames());
    InputFeed* feed = InputFeed::getInstance();
    feed->setRecorder(options_.recorder);
    if (options_.replay) {
        // The recorded size holds at once; the window follows as far as the desktop lets it.
        feed->setResizeHandler([this](Size pixels) {
            Director::getInstance()->resizeFrame(pixels);
            float density = pixelsPerWindowPoint();
            SDL_SetWindowSize(window_, int(pixels.width / density), int(pixels.height / density));
        });
    }
    fitToWindow();
    if (!application_.applicationDidFinishLaunching()) return 1;
    launched_ = true;
    fitToWindow();

    Director* director = Director::getInstance();
    director->setRenderCallback([this](Scene* scene) { draw(scene); });
    double interval = director->getAnimationInterval();
    double last = secondsNow();
    long frames = 0;
    auto going = [&] {
        return !quit_ && !director->isEndRequested() && !ExitSignals::caught() &&
               (options_.maxFrames < 0 || frames < options_.maxFrames);
    };
    while (going()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (!going()) break;
        if (options_.replay && options_.replay->feedUpTo(long(director->getTotalFrames())) > 0) inputSinceDrawn_ = true;
        double now = secondsNow();
        // A long stall (a debugger, a dragged window) must not turn into one giant step.
        float dt = stepsFixedFrames() ? float(interval) : float(std::clamp(now - last, 0.0, 0.25));
        last = now;
        if (director->isAnimating()) {
            // Keeping a copy of a frame costs a read-back: only the frames that may be the last.
            bool mayBeLast = options_.maxFrames < 0 || frames + 1 >= options_.maxFrames;
            capturing_ = !options_.screenshotPath.empty() && mayBeLast;
            renderer_->setCapturing(capturing_);
            director->mainLoop(dt);
            ++frames;
        }
        double spent = secondsNow() - now;
        double rest = (director->isAnimating() ? interval : 0.1) - spent;
        if (rest > 0) SDL_Delay(Uint32(rest * 1000));
    }
    int code = ExitSignals::caught() ? ExitSignals::exitCode() : 0;
    if (options_.recorder) options_.recorder->finish(long(director->getTotalFrames()));
    feed->setRecorder(nullptr);
    // Leaving goes through the background first, as on a phone, so what the background routine
    // saves is not lost; then the exit routine.
    if (foreground_) {
        foreground_ = false;
        Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
        application_.applicationDidEnterBackground();
    }
    application_.applicationWillTerminate();
    rememberWindow();
    if (options_.rememberWindow) UserDefault::getInstance()->flush();
    director->setRenderCallback(nullptr);
    if (!options_.screenshotPath.empty() && !renderer_->saveScreenshot(options_.screenshotPath)) code = code ? code : 1;
    director->shutdown();
    return code;
}

}  // namespace

int WindowHost::run(Application& application, const HostOptions& options) {
    Session session(application, options);
    return session.run();
}
