#pragma once

#include "engine/Geometry.h"

// Which on-screen control reports.
enum class ControllerType {
    Move = 1,   // the movement joystick, bottom left
    Shoot = 2,  // the shooting control, bottom right
};

// What the controls tell the battle world; implemented by GameWorld.
class ControlDelegate {
public:
    // direction: the joystick's unit vector.
    virtual void onMove(ControllerType type, const Vec2& direction) = 0;
    virtual void onStopMove(ControllerType type) = 0;
    virtual void onStartAutoShoot() = 0;
    virtual void onStopAutoShoot() = 0;

protected:
    ~ControlDelegate() = default;
};
