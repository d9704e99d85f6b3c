/*
 * Sends touches and keys through the Director's dispatchers and checks which handlers hear them,
 * and in what order. Handlers append a line to one shared list, which the fixture empties before
 * each test, and the tests compare that list with the expected sequence. A touch is offered when
 * it begins; its later phases go only to the handlers that claimed it. Layers are also checked for
 * joining and leaving the dispatchers as they enter and leave the running scene.
 */
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/KeyDispatcher.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace {

// Shared by all handlers, so that the order between different handlers shows, not just what each
// one heard.
std::vector<std::string> heard;

// Claims touches that begin inside its strip of the screen and records what it hears.
class StripHandler : public TouchHandler {
public:
    // The strip includes minX but not maxX: of two strips meeting at 400, a touch at exactly 400
    // belongs to the right one.
    StripHandler(std::string name, float minX, float maxX) : name_(std::move(name)), minX_(minX), maxX_(maxX) {}
    bool onTouchBegan(Touch* touch) override {
        heard.push_back(name_ + " began " + std::to_string(touch->getId()));
        // Runs after the line is recorded and before the claim is answered, so a test can change
        // the handler list in the middle of a dispatch.
        if (onBegan) onBegan();
        return touch->getLocation().x >= minX_ && touch->getLocation().x < maxX_;
    }
    void onTouchMoved(Touch* touch) override { heard.push_back(name_ + " moved " + std::to_string(touch->getId())); }
    void onTouchEnded(Touch* touch) override { heard.push_back(name_ + " ended " + std::to_string(touch->getId())); }
    void onTouchCancelled(Touch* touch) override {
        heard.push_back(name_ + " cancelled " + std::to_string(touch->getId()));
    }
    std::function<void()> onBegan;

private:
    std::string name_;
    float minX_, maxX_;
};

using Heard = std::vector<std::string>;

class TouchDispatch : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        heard.clear();
    }
    TouchDispatcher* dispatcher() { return Director::getInstance()->getTouchDispatcher(); }
};

// Touch 1 at x 100 is offered to fire first, since it was added first at equal priority; fire
// declines and stick claims it. Touch 2 at x 700 stops at fire. Both claims swallow, so hud hears
// nothing.
TEST_F(TouchDispatch, TwoSimultaneousTouchesGoToTwoHandlersByPriorityAndSwallowing) {
    StripHandler stick("stick", 0, 400), fire("fire", 400, 800), hud("hud", 0, 800);
    dispatcher()->addTargetedHandler(&fire, 0, true);
    dispatcher()->addTargetedHandler(&stick, 0, true);
    dispatcher()->addTargetedHandler(&hud, 5, false);  // sees only what the others let through

    dispatcher()->handleTouch(1, Vec2(100, 100), TouchPhase::Began);
    dispatcher()->handleTouch(2, Vec2(700, 100), TouchPhase::Began);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(heard, (Heard{"fire began 1", "stick began 1", "fire began 2"}));

    heard.clear();
    dispatcher()->handleTouch(2, Vec2(710, 110), TouchPhase::Moved);
    dispatcher()->handleTouch(1, Vec2(120, 90), TouchPhase::Moved);
    dispatcher()->handleTouch(1, Vec2(120, 90), TouchPhase::Ended);
    dispatcher()->handleTouch(2, Vec2(710, 110), TouchPhase::Cancelled);
    EXPECT_EQ(heard, (Heard{"fire moved 2", "stick moved 1", "stick ended 1", "fire cancelled 2"}));
    // A cancelled touch must be forgotten just as an ended one is.
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatch, LowerPriorityFirstAndANonSwallowingClaimLetsOthersClaimToo) {
    StripHandler watcher("watcher", 0, 800), dialog("dialog", 0, 800);
    dispatcher()->addTargetedHandler(&watcher, 0, false);
    // Added later, but its priority of -1 puts it ahead of watcher at 0.
    dispatcher()->addTargetedHandler(&dialog, -1, true);
    dispatcher()->handleTouch(3, Vec2(10, 10), TouchPhase::Began);
    EXPECT_EQ(heard, (Heard{"dialog began 3"}));

    heard.clear();
    dispatcher()->removeHandler(&dialog);
    // The touch does not pass to watcher, which never claimed it; watcher hears only touch 4,
    // which begins after the removal.
    dispatcher()->handleTouch(3, Vec2(10, 10), TouchPhase::Ended);  // the claimant is gone
    dispatcher()->handleTouch(4, Vec2(10, 10), TouchPhase::Began);
    dispatcher()->handleTouch(4, Vec2(10, 10), TouchPhase::Ended);
    EXPECT_EQ(heard, (Heard{"watcher began 4", "watcher ended 4"}));
}

// The callback changes the list while touch 1 is being offered. second must be skipped although
// its turn was still to come, and late must wait for the next touch although its priority would
// put it first.
TEST_F(TouchDispatch, HandlersAddedOrRemovedDuringDispatchAreSafe) {
    // The strip of first starts at 800, so it declines the touch at x 10; what silences second is
    // its removal, not a swallowed claim.
    StripHandler first("first", 800, 900), second("second", 0, 800), late("late", 0, 800);
    first.onBegan = [&] {
        dispatcher()->removeHandler(&second);
        dispatcher()->removeHandler(&first);
        dispatcher()->addTargetedHandler(&late, -10, true);
    };
    dispatcher()->addTargetedHandler(&first, 0, true);
    dispatcher()->addTargetedHandler(&second, 1, true);
    dispatcher()->handleTouch(1, Vec2(10, 10), TouchPhase::Began);
    EXPECT_EQ(heard, (Heard{"first began 1"}));

    heard.clear();
    dispatcher()->handleTouch(2, Vec2(10, 10), TouchPhase::Began);
    EXPECT_EQ(heard, (Heard{"late began 2"}));
    EXPECT_FALSE(dispatcher()->hasHandler(&first));
}

TEST_F(TouchDispatch, TouchEnabledLayerRegistersOnlyWhileOnTheRunningScene) {
    class TapLayer : public Layer {
    public:
        static TapLayer* create() {
            auto* layer = adoptAutoreleased(new TapLayer());
            layer->init();
            return layer;
        }
        bool onTouchBegan(Touch*) override { ++taps; return true; }
        void keyBackClicked() override { ++backs; }
        int taps = 0, backs = 0;
    };
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    TapLayer* layer = TapLayer::create();
    // Keeps the layer alive after removeFromParent(), because the checks below still use it; the
    // release at the end gives this reference back.
    layer->retain();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    // Enabling touches and keys only notes the wish; entering the running scene is what registers
    // the layer.
    EXPECT_FALSE(dispatcher()->hasHandler(layer));
    scene->addChild(layer);
    EXPECT_TRUE(dispatcher()->hasHandler(layer));
    dispatcher()->handleTouch(1, Vec2(5, 5), TouchPhase::Began);
    Director::getInstance()->getKeyDispatcher()->dispatchKey(KeyCode::Back, true);
    EXPECT_EQ(layer->taps, 1);
    EXPECT_EQ(layer->backs, 1);
    layer->removeFromParent();
    // Leaving the scene takes the layer out of both dispatchers, though neither setting was
    // switched off.
    EXPECT_FALSE(dispatcher()->hasHandler(layer));
    EXPECT_FALSE(Director::getInstance()->getKeyDispatcher()->hasHandler(layer));
    layer->release();
}

TEST_F(TouchDispatch, BackKeyGoesToTheNewestHandlerThatTakesIt) {
    struct BackTaker : KeyHandler {
        BackTaker(std::string n, bool t) : name(std::move(n)), takes(t) {}
        bool onKeyPressed(KeyCode key) override {
            // Noted before answering, so a handler that declines the key shows up as well.
            heard.push_back(name);
            return takes && key == KeyCode::Back;
        }
        std::string name;
        bool takes;
    };
    BackTaker scene("scene", true), dialog("dialog", true), overlay("overlay", false);
    KeyDispatcher* keys = Director::getInstance()->getKeyDispatcher();
    keys->addHandler(&scene);
    keys->addHandler(&dialog);
    keys->addHandler(&overlay);
    keys->dispatchKey(KeyCode::Back, true);
    // Handlers are asked from newest to oldest: overlay declines, dialog takes the key, and scene
    // is never asked.
    EXPECT_EQ(heard, (Heard{"overlay", "dialog"}));
}

}  // namespace
