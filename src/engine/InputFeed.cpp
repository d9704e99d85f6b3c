/*
 * Stamps each input event with the current frame, records it if a recorder is set, and passes it
 * to the dispatcher for its kind. Controller buttons and the left stick are also turned into key
 * presses here, after the controller dispatcher has heard them. Those extra keys go straight to
 * the key dispatcher and not through feed, so a recording holds only the controller event and a
 * replay derives the keys again. The stick needs memory between events, kept per controller in
 * stickSteps_.
 */
#include "engine/InputFeed.h"

#include "engine/Application.h"
#include "engine/ControllerDispatcher.h"
#include "engine/Director.h"
#include "engine/InputRecorder.h"

namespace {

struct ButtonKey {
    ControllerButton button;
    KeyCode key;
};
// Both B and Back act as the back key. A button without an entry here sends no key.
constexpr ButtonKey kButtonKeys[] = {
    {ControllerButton::DpadUp, KeyCode::Up},     {ControllerButton::DpadDown, KeyCode::Down},
    {ControllerButton::DpadLeft, KeyCode::Left}, {ControllerButton::DpadRight, KeyCode::Right},
    {ControllerButton::A, KeyCode::Enter},       {ControllerButton::B, KeyCode::Back},
    {ControllerButton::Back, KeyCode::Back},
};

KeyDispatcher* keys() { return Director::getInstance()->getKeyDispatcher(); }

// The step a stick axis is on after a reading, with some slack so that a stick resting near the
// threshold does not chatter.
int stepAfter(int step, float value) {
    // From rest, 0.4 gives 0 and 0.6 gives 1. Once on step 1, 0.4 keeps it, and exactly 0.3 ends
    // it because the comparison is strict. A reading of -0.4 also ends step 1 without starting the
    // opposite one.
    if (value >= InputFeed::kStickStep) return 1;
    if (value <= -InputFeed::kStickStep) return -1;
    if (step > 0 && value > InputFeed::kStickRest) return step;
    if (step < 0 && value < -InputFeed::kStickRest) return step;
    return 0;
}

}  // namespace

InputFeed* InputFeed::getInstance() {
    static InputFeed feed;
    return &feed;
}

// The event is taken by value so that its frame can be overwritten, whatever the caller had set.
// Recording comes before applying, so the line is already in the file if handling the event
// crashes.
void InputFeed::feed(InputEvent event) {
    event.frame = long(Director::getInstance()->getTotalFrames());
    if (recorder_ != nullptr) recorder_->record(event);
    apply(event);
}

void InputFeed::apply(const InputEvent& event) {
    Director* director = Director::getInstance();
    switch (event.kind) {
        case InputEvent::Kind::Touch:
            director->getTouchDispatcher()->handleTouch(event.device, event.point, TouchPhase(event.code));
            break;
        case InputEvent::Kind::Key: keys()->dispatchKey(KeyCode(event.code), event.pressed); break;
        case InputEvent::Kind::Text: keys()->dispatchText(event.text); break;
        case InputEvent::Kind::Button:
            ControllerDispatcher::getInstance()->dispatchButton(event.device, ControllerButton(event.code), event.pressed);
            buttonAsKey(ControllerButton(event.code), event.pressed);
            break;
        case InputEvent::Kind::Axis:
            ControllerDispatcher::getInstance()->dispatchAxis(event.device, ControllerAxis(event.code), event.point.x);
            stickAsKeys(event.device, ControllerAxis(event.code), event.point.x);
            break;
        case InputEvent::Kind::Resize: {
            Size pixels(event.point.x, event.point.y);
            // A handler replaces the Director's own resizing, so it has to do that work itself if
            // it is still wanted.
            if (resize_) resize_(pixels);
            else director->resizeFrame(pixels);
            break;
        }
        case InputEvent::Kind::Background: setLifecycle(false); break;
        case InputEvent::Kind::Foreground: setLifecycle(true); break;
        case InputEvent::Kind::End: break;
    }
}

void InputFeed::buttonAsKey(ControllerButton button, bool pressed) {
    for (const ButtonKey& entry : kButtonKeys)
        if (entry.button == button) keys()->dispatchKey(entry.key, pressed);
}

void InputFeed::stickAsKeys(int controller, ControllerAxis axis, float value) {
    bool horizontal = axis == ControllerAxis::LeftX;
    // Only the left stick acts as keys; the right stick and the triggers stop here.
    if (!horizontal && axis != ControllerAxis::LeftY) return;
    // A controller not seen before gets a new entry with both steps at 0.
    auto& steps = stickSteps_[controller];
    int& step = horizontal ? steps.first : steps.second;
    int next = stepAfter(step, value);
    // Keys are sent only when the step changes, so a stick held over gives one press however many
    // readings arrive.
    if (next == step) return;
    // Pads report y downwards.
    auto keyOf = [horizontal](int direction) {
        if (horizontal) return direction > 0 ? KeyCode::NavRight : KeyCode::NavLeft;
        return direction > 0 ? KeyCode::NavDown : KeyCode::NavUp;
    };
    // The old key is released before the new one is pressed. A swing on x from 0.8 to -0.7 sends
    // NavRight up, then NavLeft down.
    if (step != 0) keys()->dispatchKey(keyOf(step), false);
    step = next;
    if (step != 0) keys()->dispatchKey(keyOf(step), true);
}

void InputFeed::setLifecycle(bool foreground) {
    Application* application = Application::getInstance();
    if (application == nullptr) return;
    if (foreground) {
        application->applicationWillEnterForeground();
    } else {
        // Touches in progress are cancelled before the application is told, so none is still held
        // when it goes to the background.
        Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
        application->applicationDidEnterBackground();
    }
}
