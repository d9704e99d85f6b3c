/*
 * Turns non-touch input into the reports a control's delegate expects and keeps the control's look
 * in step. pushed and held remember what has been reported, so that letting go is reported once.
 * With no control or no delegate, calls do nothing.
 */
#include "battle/StickDriver.h"

#include "battle/ControlDelegate.h"
#include "battle/ControlLayer.h"
#include "engine/MoveTo.h"
#include "engine/Sprite.h"

namespace {

constexpr Color3B kPressedTint{255, 0, 0};
constexpr Color3B kReleasedTint{255, 255, 255};

}  // namespace

void StickDriver::push(const Vec2& towards) {
    if (control == nullptr || delegate == nullptr) return;
    if (towards.x == 0 && towards.y == 0) {
        release();
        return;
    }
    pushed = true;
    direction = towards;
    if (Sprite* knob = control->getKnob()) {
        // Stops a return glide still running from the last release, which would pull the knob
        // back.
        knob->stopAllActions();
        knob->setPosition(control->getBase()->getPosition() + towards * ControlLayer::kKnobTravel);
    }
    delegate->onMove(control->getControllerType(), towards);
}

void StickDriver::hold(bool down) {
    if (control == nullptr || delegate == nullptr || down == held) return;
    held = down;
    control->getBase()->setColor(down ? kPressedTint : kReleasedTint);
    if (down) {
        delegate->onStartAutoShoot();
    } else {
        delegate->onStopAutoShoot();
    }
}

void StickDriver::release() {
    // Lets go of the button first, whether or not the stick is pushed; hold ignores the call when
    // nothing is held.
    hold(false);
    if (!pushed || control == nullptr || delegate == nullptr) return;
    pushed = false;
    direction = Vec2();
    if (Sprite* knob = control->getKnob()) {
        knob->stopAllActions();
        knob->runAction(MoveTo::create(ControlLayer::kKnobReturnSeconds, control->getBase()->getPosition()));
    }
    delegate->onStopMove(control->getControllerType());
}
