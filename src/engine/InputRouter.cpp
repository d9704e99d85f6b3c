/*
 * Translates SDL events into InputEvents and hands them to the InputFeed. route picks the
 * translation by event type, using the lookup tables for keys, axes and buttons, and toDesign for
 * mouse and finger positions. Positions are right only after setMapping has described the current
 * window, so it has to be called again when the window's size or scale changes. Controllers coming
 * and going are reported straight to the ControllerDispatcher and not through the feed, so they do
 * not appear in recordings.
 */
#include "engine/InputRouter.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_map>

#include "engine/ControllerDispatcher.h"
#include "engine/Director.h"
#include "engine/InputFeed.h"

namespace {

// Several SDL keys may share one KeyCode: Escape and the Android back key are both Back, and both
// enter keys are Enter.
const std::unordered_map<SDL_Keycode, KeyCode>& keyTable() {
    static const std::unordered_map<SDL_Keycode, KeyCode> table = [] {
        std::unordered_map<SDL_Keycode, KeyCode> keys = {
            {SDLK_ESCAPE, KeyCode::Back}, {SDLK_AC_BACK, KeyCode::Back}, {SDLK_MENU, KeyCode::Menu},
            {SDLK_RETURN, KeyCode::Enter}, {SDLK_KP_ENTER, KeyCode::Enter}, {SDLK_SPACE, KeyCode::Space},
            {SDLK_TAB, KeyCode::Tab}, {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_LEFT, KeyCode::Left}, {SDLK_RIGHT, KeyCode::Right},
            {SDLK_UP, KeyCode::Up}, {SDLK_DOWN, KeyCode::Down},
        };
        // SDL's codes for letters and digits are their ASCII values, so they run without gaps; the
        // KeyCode values must do so too.
        for (int i = 0; i < 26; ++i) keys[SDLK_a + i] = KeyCode(int(KeyCode::A) + i);
        for (int i = 0; i < 10; ++i) keys[SDLK_0 + i] = KeyCode(int(KeyCode::Num0) + i);
        return keys;
    }();
    return table;
}

// An axis that is not listed here is dropped by route.
const std::unordered_map<int, ControllerAxis>& axisTable() {
    static const std::unordered_map<int, ControllerAxis> table = {
        {SDL_CONTROLLER_AXIS_LEFTX, ControllerAxis::LeftX},
        {SDL_CONTROLLER_AXIS_LEFTY, ControllerAxis::LeftY},
        {SDL_CONTROLLER_AXIS_RIGHTX, ControllerAxis::RightX},
        {SDL_CONTROLLER_AXIS_RIGHTY, ControllerAxis::RightY},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, ControllerAxis::TriggerLeft},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, ControllerAxis::TriggerRight},
    };
    return table;
}

// A button that is not listed here is still passed on, as ControllerButton::Other.
const std::unordered_map<int, ControllerButton>& buttonTable() {
    static const std::unordered_map<int, ControllerButton> table = {
        {SDL_CONTROLLER_BUTTON_A, ControllerButton::A},
        {SDL_CONTROLLER_BUTTON_B, ControllerButton::B},
        {SDL_CONTROLLER_BUTTON_X, ControllerButton::X},
        {SDL_CONTROLLER_BUTTON_Y, ControllerButton::Y},
        {SDL_CONTROLLER_BUTTON_BACK, ControllerButton::Back},
        {SDL_CONTROLLER_BUTTON_START, ControllerButton::Start},
        {SDL_CONTROLLER_BUTTON_GUIDE, ControllerButton::Guide},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, ControllerButton::LeftStick},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, ControllerButton::RightStick},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ControllerButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, ControllerButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, ControllerButton::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ControllerButton::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ControllerButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ControllerButton::DpadRight},
    };
    return table;
}

void feed(const InputEvent& event) { InputFeed::getInstance()->feed(event); }

}  // namespace

// The map holds one open SDL handle for each controller, and this object has to close them.
InputRouter::~InputRouter() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

// A scale of zero or less is replaced by 1, because both scales are used as divisors when
// positions are converted.
void InputRouter::setMapping(Vec2 pixelOffset, float pixelsPerPoint, Size windowPixels, float windowToPixels) {
    pixelOffset_ = pixelOffset;
    pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    windowPixels_ = windowPixels;
    windowToPixels_ = windowToPixels > 0 ? windowToPixels : 1;
}

// Runs again whenever SDL reports an added device, so it goes through all devices and meets some
// that are already open.
void InputRouter::openControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(i)) {
            // The loop index is only a position in SDL's current list. The instance id stays with
            // the device while it is connected, and it is what later controller events carry.
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (controllers_.emplace(id, controller).second) {
                ControllerDispatcher::getInstance()->dispatchConnected(id, true);
            } else {
                // SDL counts how often a controller has been opened. This gives back the extra
                // count and leaves the handle in the map open.
                SDL_GameControllerClose(controller);
            }
        }
    }
}

// Goes from window units to pixels, takes off the design area's offset, scales to design points
// and turns y to point upwards. With 2 pixels per window unit, an offset of (0, 40), 4 pixels per
// point and a design height of 320, window point (100, 60) becomes pixel (200, 80) and then design
// point (50, 300).
Vec2 InputRouter::toDesign(Vec2 windowPoint) const {
    Vec2 pixel = windowPoint * windowToPixels_ - pixelOffset_;
    Size design = Director::getInstance()->getWinSize();
    return Vec2(pixel.x / pixelsPerPoint_, design.height - pixel.y / pixelsPerPoint_);
}

// Returns the id a finger already has. For an unknown finger it assigns one if create is set, and
// otherwise returns -1.
int InputRouter::touchIdFor(long long fingerId, bool create) {
    auto found = fingers_.find(fingerId);
    if (found != fingers_.end()) return found->second;
    if (!create) return -1;
    // The smallest id from 1 not held by another finger; 0 is the mouse.
    auto held = [this](int candidate) {
        for (const auto& [finger, used] : fingers_)
            if (used == candidate) return true;
        return false;
    };
    // With ids 1 and 3 held, a new finger gets 2. Ids are used again once their finger is lifted.
    int id = 1;
    while (held(id)) ++id;
    fingers_[fingerId] = id;
    return id;
}

// Returns true for every event type listed here, even when nothing is fed, as with key repeats or
// the right mouse button. Only other types give false.
bool InputRouter::route(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touchscreens also send made-up mouse events; their fingers already count.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            // Remembered so that mouse movement counts as a touch only while the left button is
            // held.
            mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
            feed(InputEvent::touch(0, toDesign(Vec2(float(event.button.x), float(event.button.y))),
                                   mouseDown_ ? TouchPhase::Began : TouchPhase::Ended));
            return true;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID)
                feed(InputEvent::touch(0, toDesign(Vec2(float(event.motion.x), float(event.motion.y))),
                                       TouchPhase::Moved));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down gets a new id. Movement or lifting of a finger not being
            // tracked gives -1 and is ignored.
            int id = touchIdFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            // SDL gives finger positions as fractions of the window. They are turned into window
            // units here because toDesign multiplies by windowToPixels_ again: 0.5 of 1600 pixels
            // at a scale of 2 is 400.
            Vec2 windowPoint(event.tfinger.x * windowPixels_.width / windowToPixels_,
                             event.tfinger.y * windowPixels_.height / windowToPixels_);
            TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
            // The id was read above, so the finger can be forgotten before its last event is fed,
            // leaving the id free for the next finger.
            if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
            feed(InputEvent::touch(id, toDesign(windowPoint), phase));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats sent while a key is held are dropped, so holding it gives a single press.
            if (event.key.repeat) return true;
            auto found = keyTable().find(event.key.keysym.sym);
            // Keys without an entry are still fed, as Unknown.
            feed(InputEvent::key(found == keyTable().end() ? KeyCode::Unknown : found->second,
                                 event.type == SDL_KEYDOWN));
            return true;
        }
        case SDL_TEXTINPUT:
            feed(InputEvent::typed(event.text.text));
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            openControllers();
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // For a removal, SDL gives the instance id, which is the map's key. A controller that
            // was never opened here is skipped.
            auto found = controllers_.find(event.cdevice.which);
            if (found != controllers_.end()) {
                SDL_GameControllerClose(found->second);
                controllers_.erase(found);
                ControllerDispatcher::getInstance()->dispatchConnected(event.cdevice.which, false);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto found = axisTable().find(event.caxis.axis);
            // SDL's values run from -32768 to 32767, so the lowest divides to slightly below -1.
            // It is clamped to -1 because InputEvent::fromLine refuses values outside -1 to 1, and
            // the recorded line would not load.
            if (found != axisTable().end())
                feed(InputEvent::axis(event.caxis.which, found->second,
                                      std::max(-1.f, float(event.caxis.value) / 32767.f)));
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto found = buttonTable().find(event.cbutton.button);
            feed(InputEvent::button(event.cbutton.which,
                                    found == buttonTable().end() ? ControllerButton::Other : found->second,
                                    event.type == SDL_CONTROLLERBUTTONDOWN));
            return true;
        }
        default: return false;
    }
}
