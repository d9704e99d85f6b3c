/*
 * Shows a gold gain by a time stamp instead of a running action: showGold sets the text, the base
 * position, a random drift and the start time, and visit shifts the drawing by the share of the
 * drift reached so far. The node's own position never moves during the rise, so showGold can be
 * called again at any time to reuse the label.
 */
#include "battle/FloatGold.h"

#include <algorithm>
#include <cstdio>

#include "engine/LabelAtlas.h"
#include "entity/RandomNumbers.h"

namespace {

// The digit image starts at '.', which it draws as a plus sign.
const char* const kDigits = "ui2/GameUI_Gold_Num01.png";
constexpr int kDigitWidth = 12;
constexpr int kDigitHeight = 40;
constexpr char kFirstDigit = '.';

}  // namespace

FloatGold* FloatGold::create(const float& clock) {
    FloatGold* gold = new FloatGold(clock);
    if (!gold->init()) {
        gold->release();
        return nullptr;
    }
    return adoptAutoreleased(gold);
}

bool FloatGold::init() {
    if (!Layer::init()) {
        return false;
    }
    label = LabelAtlas::create("", kDigits, kDigitWidth, kDigitHeight, kFirstDigit);
    if (label != nullptr) {
        addChild(label);
    }
    setVisible(false);
    return true;
}

void FloatGold::showGold(const Vec2& position, int amount) {
    if (label != nullptr) {
        char text[16];
        // An amount of 25 gives ".25", drawn as "+25"; the buffer holds even the longest int.
        std::snprintf(text, sizeof text, ".%d", amount);
        label->setString(text);
    }
    setPosition(position);
    rise = Vec2(static_cast<float>(RandFloat()) * 20, static_cast<float>(RandFloat()) * 10 + 10);
    shownAt = clock;
    setVisible(true);
}

bool FloatGold::hasRisen() const { return clock >= shownAt + kRiseSeconds; }

Vec2 FloatGold::getDrawnPosition() const {
    // Half the rise time after shownAt this adds half the drift; the clamp holds it at the full
    // drift afterwards.
    return getPosition() + rise * std::clamp((clock - shownAt) / kRiseSeconds, 0.0f, 1.0f);
}

void FloatGold::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (hasRisen()) {
        return;
    }
    const Vec2 offset = getDrawnPosition() - getPosition();
    Layer::visit(renderer, AffineTransform::translation(offset.x, offset.y).then(parentToWorld));
}
