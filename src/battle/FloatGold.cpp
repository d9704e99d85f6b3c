#include "battle/FloatGold.h"

#include <cstdio>

#include "battle/GameWorld.h"
#include "engine/CallFunc.h"
#include "engine/InstantActions.h"
#include "engine/LabelAtlas.h"
#include "engine/MoveBy.h"
#include "engine/Sequence.h"
#include "entity/RandomNumbers.h"

namespace {

// The digit image starts at '.', which it draws as a plus sign.
const char* const kDigits = "ui2/GameUI_Gold_Num01.png";
constexpr int kDigitWidth = 12;
constexpr int kDigitHeight = 40;
constexpr char kFirstDigit = '.';
constexpr float kRiseSeconds = 0.3f;

}  // namespace

FloatGold* FloatGold::create() {
    FloatGold* gold = new FloatGold();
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

void FloatGold::showGold(const Vec2& position, int amount, GameWorld* shownBy) {
    world = shownBy;
    if (label != nullptr) {
        char text[16];
        std::snprintf(text, sizeof text, ".%d", amount);
        label->setString(text);
    }
    setPosition(position);
    const Vec2 rise(static_cast<float>(RandFloat()) * 20, static_cast<float>(RandFloat()) * 10 + 10);
    runAction(Sequence::create(Show::create(), MoveBy::create(kRiseSeconds, rise), Hide::create(),
                               CallFunc::create([this] { recycle(); })));
}

void FloatGold::recycle() {
    if (world != nullptr) {
        world->recycleFloatGold(this);
    }
}
