#pragma once

// Game-controller input as the engine hands it on: sticks and triggers as values in -1..1 (0..1
// for triggers; y grows downwards as the pads report it) and buttons pressed or released.
enum class ControllerAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };
enum class ControllerButton {
    A, B, X, Y, Back, Start, Guide, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Other,
};

class ControllerHandler {
public:
    virtual ~ControllerHandler() = default;
    virtual void onControllerConnected(int controllerId) { (void)controllerId; }
    virtual void onControllerDisconnected(int controllerId) { (void)controllerId; }
    virtual void onControllerAxis(int controllerId, ControllerAxis axis, float value) {
        (void)controllerId, (void)axis, (void)value;
    }
    virtual void onControllerButton(int controllerId, ControllerButton button, bool pressed) {
        (void)controllerId, (void)button, (void)pressed;
    }
};
