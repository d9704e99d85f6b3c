/*
 * Turns touches on one on-screen control into calls on its delegate. A touch that starts on the
 * base is claimed, then either steers the knob and reports a direction or, in auto-shoot mode,
 * tints the base and starts fire. Ending and cancelling lead to the same release step, which
 * undoes whichever was begun. The delegate is held as a plain pointer and may be null, in which
 * case only the sprites react.
 */
#include "battle/ControlLayer.h"

#include <algorithm>

#include "engine/MoveTo.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace {

const char* const kJoystickBase = "joystick_bg.png";
const char* const kJoystickKnob = "joystick.png";
const char* const kFireButton = "autoShoot.png";
constexpr Color3B kPressedTint{255, 0, 0};
constexpr Color3B kReleasedTint{255, 255, 255};
constexpr int kZKnob = 2;

}  // namespace

ControlLayer::ControlLayer(ControllerType type, ControlDelegate* delegate)
    : controllerType(type), delegate(delegate) {}

ControlLayer* ControlLayer::create(ControllerType type, ControlDelegate* delegate) {
    ControlLayer* layer = new ControlLayer(type, delegate);
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return adoptAutoreleased(layer);
}

bool ControlLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    const bool moving = controllerType == ControllerType::Move;
    // For the shooting control both sprites start from the fire-button image; setShootMode then
    // picks the look.
    base = Sprite::createWithSpriteFrameName(moving ? kJoystickBase : kFireButton);
    addChild(base);
    knob = Sprite::createWithSpriteFrameName(moving ? kJoystickKnob : kFireButton);
    addChild(knob, kZKnob);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void ControlLayer::setShootMode(bool autoShoot) {
    autoShootMode = autoShoot;
    knob->setVisible(!autoShoot);
    if (!autoShoot) {
        // The manual shooting control looks like a joystick with the fire-button knob.
        base->setSpriteFrame(kJoystickBase);
    }
}

Vec2 ControlLayer::baseCentre() const { return convertToWorldSpace(base->getPosition()); }

// Centred on the base's position and sized by its content size: a 120 by 120 base at (100, 100)
// covers 40 to 160 on both axes.
Rect ControlLayer::baseRect() const {
    const Vec2 centre = baseCentre();
    const Size& size = base->getContentSize();
    return Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

bool ControlLayer::onTouchBegan(Touch* touch) {
    const Vec2 point = touch->getLocation();
    if (!baseRect().containsPoint(point)) {
        return false;
    }
    if (autoShootMode) {
        base->setColor(kPressedTint);
        if (delegate != nullptr) {
            delegate->onStartAutoShoot();
        }
    } else {
        // The knob may still be gliding back from the last release; that action would pull it away
        // from the finger.
        knob->stopAllActions();
        steerToward(point);
    }
    return true;
}

void ControlLayer::onTouchMoved(Touch* touch) {
    // Steering goes on even when the finger has left the base.
    if (!autoShootMode) {
        steerToward(touch->getLocation());
    }
}

void ControlLayer::onTouchEnded(Touch*) { letGo(); }

// A touch taken away (the game went to the background) must not leave the hero running or firing.
void ControlLayer::onTouchCancelled(Touch*) { letGo(); }

void ControlLayer::steerToward(const Vec2& touchPoint) {
    const Vec2 offset = touchPoint - baseCentre();
    _updateJoystick(offset.normalized(), offset.length());
}

void ControlLayer::_updateJoystick(const Vec2& direction, float distance) {
    // The knob stops at kKnobTravel: a finger 80 units to the right draws it 45 out, one 20 units
    // away draws it 20 out.
    knob->setPosition(base->getPosition() + direction * std::min(distance, kKnobTravel));
    // Always the unit vector: full speed however far the knob is pushed.
    if (delegate != nullptr) {
        delegate->onMove(controllerType, direction);
    }
}

void ControlLayer::letGo() {
    if (autoShootMode) {
        base->setColor(kReleasedTint);
        if (delegate != nullptr) {
            delegate->onStopAutoShoot();
        }
        return;
    }
    // Only the picture takes time to return; the stop is reported at once.
    knob->runAction(MoveTo::create(kKnobReturnSeconds, base->getPosition()));
    if (delegate != nullptr) {
        delegate->onStopMove(controllerType);
    }
}
