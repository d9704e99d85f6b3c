#pragma once

#include "engine/Geometry.h"

class ControlDelegate;
class ControlLayer;

// Works one on-screen control the way a finger would, for input that is not a touch (keys, mouse,
// a game controller, the autopilot): the delegate hears the same reports, and the knob or the fire
// button shows what is being done.
class StickDriver {
public:
    StickDriver(ControlLayer* control, ControlDelegate* delegate) : control(control), delegate(delegate) {}

    // Joystick: push toward direction (a unit vector; a zero vector lets go).
    void push(const Vec2& direction);
    // Fire button: hold it down or let it go.
    void hold(bool down);
    // Lets go of whatever is held.
    void release();

    bool isPushed() const { return pushed; }
    bool isHeld() const { return held; }
    const Vec2& getDirection() const { return direction; }

private:
    ControlLayer* control;
    ControlDelegate* delegate;
    bool pushed = false;
    bool held = false;
    Vec2 direction;
};
