/*
 * Drives each frame and keeps the stack of scenes. Scene calls only queue a change; mainLoop
 * applies it later through processSceneChanges and applyChange, either at once or by putting a
 * fade on the stack that finishTransition later replaces or pops. References are counted by hand:
 * the queue, the stack and transition_ each hold their own. Screen sizes are fitted separately,
 * and scenes are told when the visible area changes.
 */
#include "engine/Director.h"

#include "engine/AnimationCache.h"
#include "engine/Clock.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TransitionFade.h"
#include "engine/VisibleRect.h"

Director* Director::getInstance() {
    static Director director;
    return &director;
}

Director::Director() = default;

// --- scenes ---------------------------------------------------------------------------------

void Director::request(ChangeKind kind, Scene* scene, float fadeSeconds) {
    // A fade made by the caller is taken apart: the Director runs its own with the same length.
    if (auto* fade = dynamic_cast<TransitionFade*>(scene)) {
        // A fade length given by the caller wins over the one in the wrapper.
        if (fadeSeconds <= 0) fadeSeconds = fade->getDuration();
        scene = fade->getInScene();
    }
    // The queue's own reference keeps an autoreleased scene alive until the change is applied or
    // reset drops it.
    if (scene) scene->retain();
    pendingChanges_.push_back({kind, scene, fadeSeconds});
}

void Director::runWithScene(Scene* scene) {
    if (scene) request(ChangeKind::Replace, scene, 0);
}

void Director::replaceScene(Scene* scene, float fadeSeconds) {
    if (scene) request(ChangeKind::Replace, scene, fadeSeconds);
}

void Director::pushScene(Scene* scene, float fadeSeconds) {
    if (scene) request(ChangeKind::Push, scene, fadeSeconds);
}

void Director::popScene(float fadeSeconds) { request(ChangeKind::Pop, nullptr, fadeSeconds); }

Scene* Director::getRunningScene() const { return sceneStack_.empty() ? nullptr : sceneStack_.back(); }

bool Director::isInTransition() const { return transition_ != nullptr; }

void Director::processSceneChanges() {
    if (transition_) {
        if (!transition_->isFinished()) return;
        finishTransition();
    }
    // Stops as soon as a change starts a fade; the rest waits until that fade has finished.
    while (!pendingChanges_.empty() && !transition_) {
        // Copied and removed before it is applied, since the scene hooks may request more changes
        // and so alter the vector.
        SceneChange change = pendingChanges_.front();
        pendingChanges_.erase(pendingChanges_.begin());
        applyChange(change);
        if (change.scene) change.scene->release();
    }
}

void Director::applyChange(const SceneChange& change) {
    Scene* outgoing = getRunningScene();
    Scene* incoming = change.scene;
    if (change.kind == ChangeKind::Pop) {
        if (sceneStack_.size() <= 1) {
            end();  // nothing to go back to
            return;
        }
        // A pop carries no scene; the one to return to lies just below the top. With A, B on the
        // stack, B leaves and A comes in.
        incoming = sceneStack_[sceneStack_.size() - 2];
    }
    bool keepOutgoing = change.kind == ChangeKind::Push;

    // The first scene has nothing to fade from, so it starts at once even if a fade was asked for.
    if (!outgoing || change.fadeSeconds <= 0) {
        if (outgoing) {
            outgoing->onExitTransitionDidStart();
            outgoing->onExit();
            if (!keepOutgoing) outgoing->cleanup();
        }
        if (change.kind == ChangeKind::Pop) {
            sceneStack_.back()->release();
            sceneStack_.pop_back();
        } else {
            // Retained for the stack, because the queue's reference is released once the change
            // has been applied.
            incoming->retain();
            if (outgoing && !keepOutgoing) {
                sceneStack_.back() = incoming;
                outgoing->release();
            } else {
                sceneStack_.push_back(incoming);
            }
        }
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
        return;
    }

    transition_ = TransitionFade::create(change.fadeSeconds, incoming);
    // This reference belongs to transition_; the next retain is for the stack, and
    // finishTransition releases both.
    transition_->retain();
    transition_->setOutScene(outgoing, !keepOutgoing);
    transitionPops_ = change.kind == ChangeKind::Pop;
    transition_->retain();  // the stack's reference
    // From A, B a push of C gives A, B, fade, while a pop or replace gives A, fade. The ending
    // then swaps the fade for the incoming scene, or for a pop just removes it to uncover A.
    if (keepOutgoing) {
        sceneStack_.push_back(transition_);
    } else {
        sceneStack_.back() = transition_;
        outgoing->release();  // the transition holds it now
    }
    // Touches in progress are cancelled before events are switched off, and they stay off until
    // finishTransition or reset turns them on.
    touchDispatcher_.cancelAllTouches();
    touchDispatcher_.setDispatchEvents(false);
    outgoing->onExitTransitionDidStart();
    transition_->onEnter();
    incoming->onEnter();
}

void Director::finishTransition() {
    TransitionFade* transition = transition_;
    Scene* outgoing = transition->getOutScene();
    Scene* incoming = transition->getInScene();
    // After a replace or pop the transition may hold the last reference to the outgoing scene, so
    // its hooks must run before the transition is released.
    outgoing->onExit();
    if (transition->cleansUpOutScene()) outgoing->cleanup();
    if (transitionPops_) {
        sceneStack_.pop_back();  // the transition; the scene below is the incoming one
    } else {
        incoming->retain();
        sceneStack_.back() = incoming;
    }
    transition->release();  // the stack's reference
    transition->onExit();
    transition->cleanup();
    touchDispatcher_.setDispatchEvents(true);
    incoming->onEnterTransitionDidFinish();
    // Cleared only after the hook, which therefore still sees a running transition. Changes
    // requested in the hook are queued and picked up by the loop in processSceneChanges in the
    // same frame.
    transition_ = nullptr;
    transition->release();
}

void Director::reset() {
    // A copy, top scene first, so the hooks don't run over the live stack. The fade's two scenes
    // are added because one or both may be missing from the stack.
    std::vector<Scene*> scenes(sceneStack_.rbegin(), sceneStack_.rend());
    if (transition_) {
        scenes.push_back(transition_->getInScene());
        if (transition_->getOutScene()) scenes.push_back(transition_->getOutScene());
    }
    // Holds every scene until all the hooks have run. A scene can be listed twice, as the outgoing
    // one is during a pushed fade, so retains and releases match per entry, and the isRunning test
    // prevents a second exit.
    for (Scene* scene : scenes) scene->retain();
    for (Scene* scene : scenes) {
        if (scene->isRunning()) {
            scene->onExitTransitionDidStart();
            scene->onExit();
        }
        scene->cleanup();
    }
    for (Scene* scene : sceneStack_) scene->release();
    sceneStack_.clear();
    if (transition_) transition_->release();
    transition_ = nullptr;
    for (Scene* scene : scenes) scene->release();
    // The clean-up stopped the scenes' actions, but the action manager holds their nodes until it
    // compacts, and no frame may follow.
    actionManager_.dropRemovedActions();
    // Done after the hooks, so changes they request are dropped as well.
    for (const SceneChange& change : pendingChanges_)
        if (change.scene) change.scene->release();
    pendingChanges_.clear();
    touchDispatcher_.cancelAllTouches();
    touchDispatcher_.setDispatchEvents(true);
    endRequested_ = false;
    animating_ = true;
    totalFrames_ = 0;
}

void Director::shutdown() {
    // Comes first because exit and clean-up hooks may still start actions or schedules, which the
    // next calls then remove.
    reset();
    // Nodes outside the scenes may still run actions; the action manager lets them go too.
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    AutoreleasePool::getInstance()->clear();
    AnimationCache::getInstance()->removeAllAnimations();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
}

// --- screen ---------------------------------------------------------------------------------

void Director::setFrameSize(const Size& pixels) { frameSize_ = pixels; }

ResolutionPolicy Director::policyForFrameSize(const Size& pixels) {
    // A 1280 x 720 frame has a ratio of 1.78 and gets fixed height; 1024 x 768 has 1.33 and gets
    // fixed width. Exactly 1.5 counts as fixed width.
    return pixels.height > 0 && pixels.width / pixels.height > 1.5f ? ResolutionPolicy::FixedHeight
                                                                    : ResolutionPolicy::FixedWidth;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0 || frameSize_.width <= 0 || frameSize_.height <= 0) return;
    designSize_ = Size(width, height);
    // The fixed side sets the scale and the other side follows. For 800 x 480, a 1280 x 720 frame
    // gives scale 1.5 and a width of 853.3; 1024 x 768 gives scale 1.28 and a height of 600.
    if (policy == ResolutionPolicy::FixedHeight) {
        contentScale_ = frameSize_.height / height;
        winSize_ = Size(frameSize_.width / contentScale_, height);
    } else {
        contentScale_ = frameSize_.width / width;
        winSize_ = Size(width, frameSize_.height / contentScale_);
    }
    VisibleRect::refresh();
}

void Director::resizeFrame(const Size& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return;
    Rect before(getVisibleOrigin().x, getVisibleOrigin().y, winSize_.width, winSize_.height);
    setFrameSize(pixels);
    setDesignResolutionSize(designSize_.width, designSize_.height, policyForFrameSize(pixels));
    Rect after(getVisibleOrigin().x, getVisibleOrigin().y, winSize_.width, winSize_.height);
    // Going from 800 x 480 to 1600 x 960 changes only the scale, so the scenes have nothing to lay
    // out again.
    if (before == after) return;
    std::vector<Scene*> scenes(sceneStack_.begin(), sceneStack_.end());
    if (transition_) {
        scenes.push_back(transition_->getInScene());
        if (transition_->getOutScene()) scenes.push_back(transition_->getOutScene());
    }
    // A scene made for the old size but not yet shown is laid out again too.
    for (const SceneChange& change : pendingChanges_)
        if (change.scene) scenes.push_back(change.scene);
    for (Scene* scene : scenes) scene->onVisibleAreaChanged(before, after);
}

Vec2 Director::convertFrameToDesign(Vec2 pixel) const {
    // At scale 1.5 and a height of 480, pixel (640, 180) becomes about (426.7, 360).
    return Vec2(pixel.x / contentScale_, winSize_.height - pixel.y / contentScale_);
}

// --- frame loop -----------------------------------------------------------------------------

void Director::mainLoop(float dt) {
    // Cleared even while stopped, so motion from an earlier frame is not reported again.
    motionThisFrame_ = false;
    if (!animating_) return;
    Clock* clock = Clock::getInstance();
    // Moves first, so everything run in this frame reads the new time.
    if (clock->isSimulated()) clock->advance(dt);
    deltaTime_ = dt;
    scheduler_.runFunctionsFromOtherThreads();
    scheduler_.update(dt);
    actionManager_.update(dt);
    processSceneChanges();
    // Drained after the scene changes, so autoreleased objects made by this frame's callbacks last
    // through those steps but not until rendering, unless something retains them.
    AutoreleasePool::getInstance()->clear();
    ++totalFrames_;
    if (render_) {
        if (Scene* scene = getRunningScene()) render_(scene);
    }
}
