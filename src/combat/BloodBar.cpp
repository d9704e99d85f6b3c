#include "combat/BloodBar.h"

#include <cmath>
#include <utility>

#include "battle/GameWorld.h"
#include "profile/DataCenter.h"
#include "engine/ActionInterval.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {

const char* const kBackgroundImage = "ui2/GameUI_Enemy_Hp_Bg.png";
const char* const kFillImage = "ui2/GameUI_Enemy_Hp.png";
constexpr float kFadeInSeconds = 0.01f;
constexpr float kShownSeconds = 2.0f;
constexpr float kFadeOutSeconds = 0.8f;
constexpr float kShowingSeconds = kFadeInSeconds + kShownSeconds + kFadeOutSeconds;

float battleClock() { return DataCenter::getInstance()->battleTime; }

// The fade after a hit, stage by stage: its length and the opacity it ends on (-1: holds).
struct FadeStage {
    float seconds;
    int opacity;
};
constexpr FadeStage kFadeStages[] = {{kFadeInSeconds, 255}, {kShownSeconds, -1}, {kFadeOutSeconds, 0}};
constexpr int kFadeStageCount = static_cast<int>(sizeof kFadeStages / sizeof kFadeStages[0]);

}  // namespace

BloodBar::BloodBar(GameWorld* world) : world(world) {}

BloodBar::~BloodBar() {
    // The background lives in the world's effects node, not under this node.
    if (background != nullptr) {
        background->removeFromParent();
        background->release();
    }
}

BloodBar* BloodBar::create(GameWorld* world) {
    BloodBar* bar = new BloodBar(world);
    if (!bar->init()) {
        bar->release();
        return nullptr;
    }
    return adoptAutoreleased(bar);
}

bool BloodBar::init() {
    if (!Layer::init()) {
        return false;
    }
    background = Sprite::create(kBackgroundImage);
    background->retain();
    background->setOpacity(0);
    if (world != nullptr && world->getEffectNode() != nullptr) {
        world->getEffectNode()->addChild(background);
    }

    // Empties from right to left.
    bar = ProgressTimer::create(SpriteFrame::createWithTexture(Sprite::textureForImage(kFillImage)));
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(Vec2(0, 1));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(100);
    bar->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size& backgroundSize = background->getContentSize();
    bar->setPosition(Vec2(backgroundSize.width / 2, backgroundSize.height / 2));
    bar->setOpacity(0);
    background->addChild(bar);
    autoHide = true;
    return true;
}

void BloodBar::setOffset(const Vec2& value) {
    offset = value;
    background->setPosition(getPosition() + offset);
}

void BloodBar::setAutoHide(bool value) {
    autoHide = value;
    if (!value) {
        background->setOpacity(255);
        bar->setOpacity(255);
        background->setPosition(getPosition() + offset);
    }
}

void BloodBar::onHurt(float rate) {
    bar->setPercentage(rate * 100);
    if (!autoHide) {
        return;
    }
    background->setPosition(getPosition() + offset);
    hideAt = battleClock() + kShowingSeconds;
    fadeStage = 0;
    fadeStageBegun = false;
    if (!fadeListed && world != nullptr) {
        fadeListed = true;
        world->fadeBar(this);
    }
}

bool BloodBar::advanceFade(float dt) {
    // Each stage as the action it stands in for: it reads the opacities it starts from when it
    // begins, and the time left over when it ends goes on to the next.
    float left = dt;
    while (fadeStage >= 0 && fadeStage < kFadeStageCount) {
        const FadeStage& stage = kFadeStages[fadeStage];
        if (!fadeStageBegun) {
            fadeStageBegun = true;
            fadeElapsed = 0;
            backgroundFrom = background->getOpacity();
            barFrom = bar->getOpacity();
        }
        left = ActionInterval::advanceTime(fadeElapsed, left, stage.seconds);
        if (stage.opacity >= 0) {
            showFade(static_cast<uint8_t>(stage.opacity), left >= 0 ? 1.0f : float(fadeElapsed / double(stage.seconds)));
        }
        if (left < 0) {
            return true;
        }
        ++fadeStage;
        fadeStageBegun = false;
    }
    fadeStage = -1;
    fadeListed = false;
    return false;
}

void BloodBar::showFade(uint8_t target, float progress) {
    for (auto [node, from] : {std::pair<Node*, uint8_t>{background, backgroundFrom}, {bar, barFrom}}) {
        const float opacity = float(from) + (float(target) - float(from)) * progress;
        node->setOpacity(progress >= 1 ? target : uint8_t(std::lround(opacity)));
    }
}

void BloodBar::setPosition(const Vec2& position) {
    Layer::setPosition(position);
    // A hidden bar stays where it was; it catches up when it shows again.
    if (isShowing()) {
        background->setPosition(position + offset);
    }
}

// By the battle clock rather than the background's opacity: a crowd's hidden bars are asked every
// frame, and their sprites are not read.
bool BloodBar::isShowing() const { return !autoHide || battleClock() < hideAt; }

void BloodBar::setScale(float scale) {
    Layer::setScale(scale);
    background->setScale(scale);
}

void BloodBar::setVisible(bool visible) {
    Layer::setVisible(visible);
    background->setVisible(visible);
    bar->setVisible(visible);
    if (visible) {
        return;
    }
    // Ready for the combatant's next life from the pool.
    bar->setPercentage(100);
    hideAt = 0;
    fadeStage = -1;
    if (autoHide) {
        background->setOpacity(0);
        bar->setOpacity(0);
    }
}
