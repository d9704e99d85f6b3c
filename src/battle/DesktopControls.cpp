/*
 * Gathers keys, mouse and controller into one movement direction and one firing state, and feeds
 * them to the battle's two on-screen controls. Held keys, stick readings and mouse aim are stored
 * as events come in; updateMovement and updateShooting then work out the result from all of them,
 * so devices can overlap and letting one go falls back to another. Button keys skip this and call
 * the scene directly. Entering registers with three dispatchers, and leaving has to undo each.
 */
#include "battle/DesktopControls.h"

#include "battle/ControlLayer.h"
#include "battle/GameScene.h"
#include "battle/GameWorld.h"
#include "engine/ControllerDispatcher.h"
#include "engine/Director.h"
#include "engine/Touch.h"

namespace {

struct MoveKey {
    KeyCode key;
    Vec2 direction;
};
// Directions of held keys are added up, so W with Up gives (0, 2) and W with S gives zero;
// updateMovement normalizes the sum.
constexpr MoveKey kMoveKeys[] = {
    {KeyCode::W, {0, 1}},  {KeyCode::Up, {0, 1}},    {KeyCode::S, {0, -1}}, {KeyCode::Down, {0, -1}},
    {KeyCode::A, {-1, 0}}, {KeyCode::Left, {-1, 0}}, {KeyCode::D, {1, 0}},  {KeyCode::Right, {1, 0}},
};

struct ButtonKey {
    KeyCode key;
    void (*press)(GameScene*);
};
const ButtonKey kButtonKeys[] = {
    {KeyCode::R, [](GameScene* s) { s->touchReload(); }},
    {KeyCode::Q, [](GameScene* s) { s->touchLeftGun(); }},
    {KeyCode::E, [](GameScene* s) { s->touchRightGun(); }},
    {KeyCode::G, [](GameScene* s) { s->touchUseItem(1); }},
    {KeyCode::H, [](GameScene* s) { s->touchUseItem(3); }},
    {KeyCode::B, [](GameScene* s) { s->touchBuyClip(); }},
    {KeyCode::Back, [](GameScene* s) { s->touchPause(); }},
    {KeyCode::P, [](GameScene* s) { s->touchPause(); }},
};

bool isMoveKey(KeyCode key) {
    for (const MoveKey& entry : kMoveKeys)
        if (entry.key == key) return true;
    return false;
}

// A stick's reading as a unit direction in design space (pads report y downwards), or zero inside
// the dead zone.
Vec2 stickDirection(const Vec2& reading) {
    Vec2 upwards(reading.x, -reading.y);
    // A reading of (0.1, 0.2) has length 0.22 and counts as rest; (0.3, -0.4) has length 0.5 and
    // gives (0.6, 0.8).
    return upwards.length() < DesktopControls::kStickDeadZone ? Vec2() : upwards.normalized();
}

}  // namespace

DesktopControls* DesktopControls::create(GameScene* scene) {
    auto* controls = new DesktopControls(scene);
    controls->autorelease();
    return controls;
}

// The scene must already have both controls and its world, since the stick drivers take them here.
DesktopControls::DesktopControls(GameScene* scene)
    : scene(scene),
      move(scene->getMoveControl(), scene->getWorld()),
      shoot(scene->getShootControl(), scene->getWorld()) {}

void DesktopControls::onEnter() {
    Node::onEnter();
    Director* director = Director::getInstance();
    director->getKeyDispatcher()->addHandler(this);
    // The touch sticks listen at priority 0, so they get the mouse first and swallow what starts
    // on their bases.
    director->getTouchDispatcher()->addTargetedHandler(this, kTouchPriority, true);
    ControllerDispatcher::getInstance()->addHandler(this);
    // A key held down through the change of scene (a battle started again) still counts.
    KeyDispatcher* keys = director->getKeyDispatcher();
    for (const MoveKey& entry : kMoveKeys)
        if (keys->isHeld(entry.key)) heldKeys.insert(entry.key);
    if (keys->isHeld(KeyCode::Space)) heldKeys.insert(KeyCode::Space);
    if (!heldKeys.empty()) {
        updateMovement();
        updateShooting();
    }
}

void DesktopControls::onExit() {
    Director* director = Director::getInstance();
    director->getKeyDispatcher()->removeHandler(this);
    director->getTouchDispatcher()->removeHandler(this);
    ControllerDispatcher::getInstance()->removeHandler(this);
    Node::onExit();
}

bool DesktopControls::isJoystickShooting() const { return !scene->getShootControl()->getShootMode(); }

bool DesktopControls::onKeyPressed(KeyCode key) {
    if (isMoveKey(key) || key == KeyCode::Space) {
        heldKeys.insert(key);
        updateMovement();
        updateShooting();
        return true;
    }
    for (const ButtonKey& entry : kButtonKeys) {
        if (entry.key != key) continue;
        entry.press(scene);
        return true;
    }
    return false;
}

bool DesktopControls::onKeyReleased(KeyCode key) {
    // Button keys are not put in the set, so their release is not taken here.
    if (heldKeys.erase(key) == 0) return false;
    updateMovement();
    updateShooting();
    return true;
}

// An event carries one axis, so the other keeps its last reading. The controller's number is
// ignored: several pads write to the same state.
void DesktopControls::onControllerAxis(int, ControllerAxis axis, float value) {
    switch (axis) {
        case ControllerAxis::LeftX: padMove.x = value; break;
        case ControllerAxis::LeftY: padMove.y = value; break;
        case ControllerAxis::RightX: padAim.x = value; break;
        case ControllerAxis::RightY: padAim.y = value; break;
        case ControllerAxis::TriggerRight: padTrigger = value; break;
        case ControllerAxis::TriggerLeft: return;
    }
    updateMovement();
    updateShooting();
}

void DesktopControls::onControllerButton(int, ControllerButton button, bool pressed) {
    if (button == ControllerButton::Start && pressed) scene->touchPause();
}

void DesktopControls::updateMovement() {
    Vec2 keys;
    for (const MoveKey& entry : kMoveKeys)
        if (heldKeys.count(entry.key) > 0) keys += entry.direction;
    // Keys win over the stick: W and D give about (0.71, 0.71), no longer than one key alone. When
    // none is held, or opposite keys cancel out, the stick decides.
    Vec2 direction = keys.length() > 0 ? keys.normalized() : stickDirection(padMove);
    // Only a change is reported, so the knob glides back once when everything is let go.
    if (direction.x == move.getDirection().x && direction.y == move.getDirection().y) return;
    move.push(direction);
}

void DesktopControls::updateShooting() {
    if (isJoystickShooting()) {
        // While its button is down the mouse wins over the right stick, even if its aim is zero.
        Vec2 aim = mouseDown ? mouseAim : stickDirection(padAim);
        if (aim.x == shoot.getDirection().x && aim.y == shoot.getDirection().y) return;
        shoot.push(aim);
    } else {
        // One source is enough, and fire goes on until the last is let go. The trigger has to pass
        // 0.5; exactly 0.5 does not fire.
        bool firing = heldKeys.count(KeyCode::Space) > 0 || mouseDown || padTrigger > kTriggerThreshold;
        shoot.hold(firing);
    }
}

Vec2 DesktopControls::aimToward(const Vec2& screenPoint) const {
    Hero* hero = scene->getWorld()->getHero();
    if (hero == nullptr || hero->getParent() == nullptr) return Vec2();
    // The hero's position is relative to its parent and the touch is in screen space, so both must
    // be brought into one space before subtracting.
    Vec2 heroOnScreen = hero->getParent()->convertToWorldSpace(hero->getPosition());
    Vec2 offset = screenPoint - heroOnScreen;
    // An offset of (30, 40) gives (0.6, 0.8); a point within one unit of the hero gives no
    // direction.
    return offset.length() > 1 ? offset.normalized() : Vec2();
}

// The mouse on open ground: nothing on the screen took it.
bool DesktopControls::onTouchBegan(Touch* touch) {
    if (touch->getId() != kMouseTouchId || scene->isHudBlocked()) return false;
    mouseDown = true;
    mouseAim = aimToward(touch->getLocation());
    updateShooting();
    return true;
}

void DesktopControls::onTouchMoved(Touch* touch) {
    mouseAim = aimToward(touch->getLocation());
    updateShooting();
}

void DesktopControls::onTouchEnded(Touch*) {
    mouseDown = false;
    updateShooting();
}

void DesktopControls::onTouchCancelled(Touch* touch) { onTouchEnded(touch); }
