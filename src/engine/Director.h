#pragma once

#include <functional>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Geometry.h"
#include "engine/KeyDispatcher.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"

class Scene;
class TransitionFade;

// How the 800 x 480 design area meets the frame. Fixed height keeps all 480 points of height and
// widens the design area to the frame's shape; fixed width keeps all 800 points of width.
enum class ResolutionPolicy { FixedHeight, FixedWidth };

// Runs the scenes and the frame loop, and owns the scheduler, the action manager and the input
// dispatchers.
//
// Scene changes are requested at any time and carried out, in order, at the scene-change step of
// the next frame. Hook order:
//   run:      new.onEnter, new.onEnterTransitionDidFinish
//   replace / push / pop without a fade:
//             old.onExitTransitionDidStart, old.onExit, [old.cleanup unless pushed],
//             new.onEnter, new.onEnterTransitionDidFinish
//   with a fade of s seconds: at the request's frame
//             old.onExitTransitionDidStart, new.onEnter
//             then, in the frame the fade ends (s seconds later):
//             old.onExit, [old.cleanup unless pushed], new.onEnterTransitionDidFinish
// Both scenes run (schedules, actions) during the fade; touches are held off until it ends.
// Requests made while a fade runs wait for it to end.
class Director {
public:
    static Director* getInstance();

    // --- scenes -----------------------------------------------------------------------------
    // A TransitionFade handed in as the scene counts as its in-scene with its fade.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene, float fadeSeconds = 0);
    void pushScene(Scene* scene, float fadeSeconds = 0);
    // Popping the last scene ends the program's loop.
    void popScene(float fadeSeconds = 0);
    // The scene on top (the fade itself while one runs); nullptr before the first scene.
    Scene* getRunningScene() const;
    size_t getSceneStackSize() const { return sceneStack_.size(); }
    bool isInTransition() const;

    // --- screen -----------------------------------------------------------------------------
    // The window (or device) size in pixels.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    // The policy the game uses for a frame: fixed height when width / height > 1.5.
    static ResolutionPolicy policyForFrameSize(const Size& pixels);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The frame changed size (a window resized, full screen): the design resolution is fitted again
    // with the policy for the new shape, and every scene hears of the new visible area at once.
    void resizeFrame(const Size& pixels);
    // The design area after the policy (e.g. 853.3 x 480 for a 1280 x 720 frame at fixed height).
    const Size& getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return winSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    // Pixels per design point.
    float getContentScale() const { return contentScale_; }
    // A frame pixel (y down from the top-left) as a design point (y up).
    Vec2 convertFrameToDesign(Vec2 pixel) const;

    // --- frame loop -------------------------------------------------------------------------
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // While stopped (the application is in the background) mainLoop does nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the program's loop to end after this frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    // One frame of dt seconds: advances the simulated clock, runs the functions queued from other
    // threads, the scheduler, the actions, the scene changes, drains the autorelease pool, then
    // calls the render callback with the running scene.
    void mainLoop(float dt);
    float getDeltaTime() const { return deltaTime_; }
    // Something moved this frame by a clock of its own rather than by an action (a battle's bodies
    // walk so): the window draws every frame while either happens. Forgotten at the next frame.
    void noteMotion() { motionThisFrame_ = true; }
    bool hadMotionThisFrame() const { return motionThisFrame_; }
    unsigned long getTotalFrames() const { return totalFrames_; }
    // Filled by the drawing layer; nothing is drawn without it.
    void setRenderCallback(std::function<void(Scene*)> render) { render_ = std::move(render); }

    // Takes every scene down (exit and clean-up), drops pending changes and touches, starts the
    // frame count again. Tests use it; shutdown starts with it.
    void reset();
    // The program's end: reset, then every action and schedule let go, the pool drained and the
    // texture, sprite-frame and animation caches emptied, so the engine holds nothing at exit.
    void shutdown();

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actionManager_; }
    TouchDispatcher* getTouchDispatcher() { return &touchDispatcher_; }
    KeyDispatcher* getKeyDispatcher() { return &keyDispatcher_; }

private:
    enum class ChangeKind { Replace, Push, Pop };
    struct SceneChange {
        ChangeKind kind;
        Scene* scene;  // retained; nullptr for pop
        float fadeSeconds;
    };

    Director();
    void request(ChangeKind kind, Scene* scene, float fadeSeconds);
    void processSceneChanges();
    void applyChange(const SceneChange& change);
    void finishTransition();

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    KeyDispatcher keyDispatcher_;

    std::vector<Scene*> sceneStack_;  // retained
    std::vector<SceneChange> pendingChanges_;
    TransitionFade* transition_ = nullptr;
    bool transitionPops_ = false;

    Size frameSize_{800, 480};
    Size winSize_{800, 480};
    Size designSize_{800, 480};
    float contentScale_ = 1;
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool endRequested_ = false;
    float deltaTime_ = 0;
    bool motionThisFrame_ = false;
    unsigned long totalFrames_ = 0;
    std::function<void(Scene*)> render_;
};
