#pragma once

#include "battle/ControlDelegate.h"
#include "engine/Layer.h"

class Sprite;

// One on-screen control: the movement joystick (type Move) or the shooting control (type Shoot), which
// is a second joystick or, in auto-shoot mode, a fire button. Takes only touches that start on its base.
class ControlLayer : public Layer {
public:
    static constexpr float kKnobTravel = 45.0f;
    static constexpr float kKnobReturnSeconds = 0.2f;

    static ControlLayer* create(ControllerType type, ControlDelegate* delegate);
    bool init() override;

    // Fire-button mode hides the knob; switching it off shows the joystick base.
    void setShootMode(bool autoShoot);
    bool getShootMode() const { return autoShootMode; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    ControllerType getControllerType() const { return controllerType; }
    Sprite* getBase() const { return base; }
    Sprite* getKnob() const { return knob; }

protected:
    ControlLayer(ControllerType type, ControlDelegate* delegate);

private:
    // The base sprite's rectangle in world space.
    Rect baseRect() const;
    Vec2 baseCentre() const;
    void steerToward(const Vec2& touchPoint);
    void _updateJoystick(const Vec2& direction, float distance);
    void letGo();

    ControllerType controllerType;
    ControlDelegate* delegate;
    bool autoShootMode = false;
    Sprite* base = nullptr;
    Sprite* knob = nullptr;
};
