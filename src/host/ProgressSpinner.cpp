/*
 * Builds a dim full-screen layer with eight coloured squares in a ring that turns without end.
 * create() returns an autoreleased node, or null when init() fails. init() adds the veil before
 * the wheel.
 */
#include "host/ProgressSpinner.h"

#include <cmath>

#include "engine/LayerColor.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/VisibleRect.h"

namespace {
// init() takes 24 off the alpha per dot, from 255 down to 87 for the eighth. Twelve dots would
// take it below zero and wrap the byte.
constexpr int kDots = 8;
constexpr float kRadius = 26;
constexpr float kDotSize = 9;
constexpr float kTurnSeconds = 1.0f;
}  // namespace

ProgressSpinner* ProgressSpinner::create() {
    auto* spinner = new ProgressSpinner();
    if (!spinner->init()) {
        spinner->release();
        return nullptr;
    }
    spinner->autorelease();
    return spinner;
}

bool ProgressSpinner::init() {
    if (!Layer::init()) return false;
    Size visible = VisibleRect::size();
    addChild(LayerColor::create(Color4B{0, 0, 0, 110}, visible.width, visible.height));
    Node* wheel = Node::create();
    wheel->setPosition(VisibleRect::center());
    for (int i = 0; i < kDots; ++i) {
        // The dots fade round the wheel, so its turning reads as a spinner.
        auto alpha = static_cast<uint8_t>(255 - i * 24);
        LayerColor* dot = LayerColor::create(Color4B{255, 210, 90, alpha}, kDotSize, kDotSize);
        float angle = float(i) * 2 * float(M_PI) / kDots;
        // Half a dot is taken off both coordinates to put the square's middle, not its corner, on
        // the circle.
        dot->setPosition(Vec2(std::cos(angle) * kRadius - kDotSize / 2, std::sin(angle) * kRadius - kDotSize / 2));
        wheel->addChild(dot);
    }
    wheel->runAction(RepeatForever::create(RotateBy::create(kTurnSeconds, 360)));
    addChild(wheel);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}
