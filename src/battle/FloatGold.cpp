#include "battle/FloatGold.h"

#include <cstdio>

#include "battle/GameWorld.h"
#include "battle/ReusableMoveBy.h"
#include "engine/CallFunc.h"
#include "engine/InstantActions.h"
#include "engine/LabelAtlas.h"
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
    rise = ReusableMoveBy::create(kRiseSeconds);
    showing = Sequence::create(Show::create(), rise, Hide::create(), CallFunc::create([this] { recycle(); }));
    showing->retain();
    return true;
}

FloatGold::~FloatGold() {
    if (showing != nullptr) {
        showing->release();
    }
}

void FloatGold::showGold(const Vec2& position, int amount, GameWorld* shownBy) {
    world = shownBy;
    if (label != nullptr) {
        char text[16];
        std::snprintf(text, sizeof text, ".%d", amount);
        label->setString(text);
    }
    setPosition(position);
    rise->setDistance(Vec2(static_cast<float>(RandFloat()) * 20, static_cast<float>(RandFloat()) * 10 + 10));
    runAction(showing);
}

void FloatGold::recycle() {
    if (world != nullptr) {
        world->recycleFloatGold(this);
    }
}
