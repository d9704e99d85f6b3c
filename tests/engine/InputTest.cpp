/*
 * Feeds hand-made SDL events to an InputRouter and checks what the engine's handlers hear. The
 * fixture lays a design of 800 x 480 points over a window twice that size and registers a recorder
 * that notes each touch's id, place and phase in order of arrival. Mouse and finger events reach
 * it through the Director's touch dispatcher, while the key and controller tests add a handler of
 * their own and take it off again before they end.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/ControllerDispatcher.h"
#include "engine/InputRouter.h"
#include "engine/Touch.h"

namespace {

struct Heard {
    int id;
    Vec2 at;
    TouchPhase phase;
};

// Claims every touch and writes down what it hears.
class TouchRecorder : public TouchHandler {
public:
    // The comma runs note first and then makes true the returned value, which claims the touch.
    bool onTouchBegan(Touch* t) override { return note(t, TouchPhase::Began), true; }
    void onTouchMoved(Touch* t) override { note(t, TouchPhase::Moved); }
    void onTouchEnded(Touch* t) override { note(t, TouchPhase::Ended); }
    void onTouchCancelled(Touch* t) override { note(t, TouchPhase::Cancelled); }
    // Copies the values at once, so a Touch that changes later leaves the earlier notes as they
    // were.
    void note(Touch* t, TouchPhase phase) { heard.push_back({t->getId(), t->getLocation(), phase}); }
    std::vector<Heard> heard;
};

class InputRouting : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Director::getInstance()->getTouchDispatcher()->addTargetedHandler(&recorder, 0, true);
        // A 1600 x 960 window: two pixels per point.
        Director::getInstance()->setFrameSize(Size(1600, 960));
        Director::getInstance()->setDesignResolutionSize(800, 480, ResolutionPolicy::FixedWidth);
        router.setMapping(Vec2(), 2, Size(1600, 960), 1);
    }
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events share one union, so only the member that fits the type may be
        // filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.which = which;
        }
        return e;
    }
    // SDL gives a finger's place as fractions of the window, 0 to 1 from the top left, not in
    // pixels.
    static SDL_Event finger(Uint32 type, long long fingerId, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = fingerId;
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    TouchRecorder recorder;
    InputRouter router;
};

}  // namespace

TEST_F(InputRouting, MouseIsTouchZeroInDesignPoints) {
    router.route(mouse(SDL_MOUSEMOTION, 10, 10));  // moving without a button is no touch
    // SDL counts y down from the top, so this is 100 pixels above the bottom edge. At two pixels
    // per point, (200, 100) becomes (100, 50).
    router.route(mouse(SDL_MOUSEBUTTONDOWN, 200, 960 - 100));
    router.route(mouse(SDL_MOUSEMOTION, 400, 960 - 100));
    router.route(mouse(SDL_MOUSEBUTTONUP, 400, 960 - 100));
    ASSERT_EQ(recorder.heard.size(), 3u);
    EXPECT_EQ(recorder.heard[0].id, 0);
    EXPECT_EQ(recorder.heard[0].at, Vec2(100, 50)) << "y grows upwards in design points";
    EXPECT_EQ(recorder.heard[1].phase, TouchPhase::Moved);
    EXPECT_EQ(recorder.heard[2].at, Vec2(200, 50));
    EXPECT_EQ(recorder.heard[2].phase, TouchPhase::Ended);
}

TEST_F(InputRouting, FingersAreFurtherTouchesWithTheirOwnIds) {
    router.route(finger(SDL_FINGERDOWN, 501, 0.5f, 0.5f));
    router.route(finger(SDL_FINGERDOWN, 777, 0.25f, 0.75f));
    router.route(mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));  // the copy SDL makes of a finger
    router.route(finger(SDL_FINGERUP, 501, 0.5f, 0.5f));
    router.route(finger(SDL_FINGERDOWN, 900, 0.1f, 0.1f));  // takes the freed id
    // Five events but four notes: the mouse press marked as a copy of a finger is left out.
    ASSERT_EQ(recorder.heard.size(), 4u);
    // Fingers start at 1 because 0 belongs to the mouse.
    EXPECT_EQ(recorder.heard[0].id, 1);
    EXPECT_EQ(recorder.heard[0].at, Vec2(400, 240));
    EXPECT_EQ(recorder.heard[1].id, 2);
    // 0.25 of 800 is 200; 0.75 from the top is 0.25 from the bottom, and 0.25 of 480 is 120.
    EXPECT_EQ(recorder.heard[1].at, Vec2(200, 120));
    EXPECT_EQ(recorder.heard[2].id, 1);
    EXPECT_EQ(recorder.heard[2].phase, TouchPhase::Ended);
    EXPECT_EQ(recorder.heard[3].id, 1);
}

TEST_F(InputRouting, EscapeIsTheBackKey) {
    struct BackCounter : KeyHandler {
        // The count rises only for the back key, and as it is then above zero the handler returns
        // true for that key alone.
        bool onKeyPressed(KeyCode key) override { return key == KeyCode::Back && ++backs; }
        int backs = 0;
    } counter;
    Director::getInstance()->getKeyDispatcher()->addHandler(&counter);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    router.route(key);
    key.key.repeat = 1;  // held down: one press only
    router.route(key);
    EXPECT_EQ(counter.backs, 1);
    // The handler lives on this test's stack, so the dispatcher must let go of it before the test
    // returns.
    Director::getInstance()->getKeyDispatcher()->removeHandler(&counter);
}

TEST_F(InputRouting, ControllerSticksAndButtonsReachTheGame) {
    struct Pad : ControllerHandler {
        void onControllerAxis(int, ControllerAxis axis, float value) override {
            if (axis == ControllerAxis::LeftX) leftX = value;
        }
        void onControllerButton(int, ControllerButton button, bool pressed) override {
            if (button == ControllerButton::A) aDown = pressed;
        }
        float leftX = 0;
        bool aDown = false;
    } pad;
    ControllerDispatcher::getInstance()->addHandler(&pad);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // This must come out as -1 exactly, so the scale is 32767; dividing by 32768 would give
    // -0.99997 and fail the check.
    axis.caxis.value = -32767;
    router.route(axis);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    router.route(button);
    // Taken off before pad goes out of scope; the values it noted can still be read below.
    ControllerDispatcher::getInstance()->removeHandler(&pad);
    EXPECT_FLOAT_EQ(pad.leftX, -1);
    EXPECT_TRUE(pad.aDown);
}
