#pragma once

#include <optional>
#include <string>

#include "engine/ControllerHandler.h"
#include "engine/Geometry.h"
#include "engine/KeyCode.h"
#include "engine/Touch.h"

// One input event as the engine takes it in, stamped with the frame it arrived before: a touch
// (design coordinates), a key, typed text, a controller button or axis, a new frame size, the application
// going to the background or coming back, or the end of a recording. Its text form is one line
// of a recording file (docs/input-recording.md).
struct InputEvent {
    enum class Kind { Touch, Key, Text, Button, Axis, Resize, Background, Foreground, End };

    long frame = 0;
    Kind kind = Kind::End;
    int device = 0;       // touch id or controller id
    int code = 0;         // TouchPhase, KeyCode, ControllerButton or ControllerAxis
    bool pressed = false;  // keys and buttons
    Vec2 point;           // touch point; Resize: width and height in pixels; Axis: x is the value
    std::string text;     // typed text (UTF-8)

    static InputEvent touch(int id, Vec2 point, TouchPhase phase);
    static InputEvent key(KeyCode key, bool pressed);
    static InputEvent typed(const std::string& text);
    static InputEvent button(int controller, ControllerButton button, bool pressed);
    static InputEvent axis(int controller, ControllerAxis axis, float value);
    static InputEvent resize(Size pixels);
    static InputEvent lifecycle(bool foreground);

    std::string toLine() const;
    // Nothing (and the reason in error) when the line is not an event.
    static std::optional<InputEvent> fromLine(const std::string& line, std::string& error);
};
