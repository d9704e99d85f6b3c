#pragma once

#include <set>

#include "battle/StickDriver.h"
#include "engine/ControllerHandler.h"
#include "engine/KeyHandler.h"
#include "engine/Node.h"
#include "engine/TouchHandler.h"

class GameScene;

// Keyboard, mouse and game controller beside the touch sticks of a battle. Movement and firing go
// through the same controls (and so the same ControlDelegate) as a finger; the HUD keys go through
// the scene's button handlers with their pause and battle-over rules.
//   WASD / arrows move; R reload, Q / E previous / next gun, G grenade, H medical kit, B buy a clip,
//   Escape / P pause. Fire-button mode: Space or the left mouse button (off the HUD) holds fire.
//   Joystick mode (TD): the mouse aims and fires while its left button is held.
//   Controller: left stick moves; right stick aims and fires (joystick mode); right trigger fires
//   (fire-button mode); Start pauses.
class DesktopControls : public Node, public KeyHandler, public ControllerHandler, public TouchHandler {
public:
    // The mouse comes in as this touch; it is heard after everything on the screen.
    static constexpr int kMouseTouchId = 0;
    static constexpr int kTouchPriority = 50;
    static constexpr float kStickDeadZone = 0.25f;
    static constexpr float kTriggerThreshold = 0.5f;

    static DesktopControls* create(GameScene* scene);

    void onEnter() override;
    void onExit() override;

    bool onKeyPressed(KeyCode key) override;
    bool onKeyReleased(KeyCode key) override;
    void onControllerAxis(int controllerId, ControllerAxis axis, float value) override;
    void onControllerButton(int controllerId, ControllerButton button, bool pressed) override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    explicit DesktopControls(GameScene* scene);
    bool isJoystickShooting() const;
    void updateMovement();
    void updateShooting();
    // Aim from the hero toward a point on the screen.
    Vec2 aimToward(const Vec2& screenPoint) const;

    GameScene* scene;
    StickDriver move;
    StickDriver shoot;
    std::set<KeyCode> heldKeys;
    Vec2 padMove;
    Vec2 padAim;
    float padTrigger = 0;
    bool mouseDown = false;
    Vec2 mouseAim;
};
