#include "combat/BloodBar.h"

#include "battle/GameWorld.h"
#include "profile/DataCenter.h"
#include "engine/DelayTime.h"
#include "engine/FadeTo.h"
#include "engine/ProgressTimer.h"
#include "engine/Sequence.h"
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

}  // namespace

BloodBar::BloodBar(GameWorld* world) : world(world) {}

BloodBar::~BloodBar() {
    for (Action* fade : {backgroundFade, barFade}) {
        if (fade != nullptr) {
            fade->release();
        }
    }
    // The background lives in the world's effects node, not under this node.
    if (background != nullptr) {
        background->stopAllActions();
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
    // Built with the bar, not at the first hit in the middle of a battle.
    backgroundFade = buildAutoHide();
    barFade = buildAutoHide();
    return true;
}

Action* BloodBar::buildAutoHide() {
    Action* fade = Sequence::create(FadeIn::create(kFadeInSeconds), DelayTime::create(kShownSeconds),
                                    FadeOut::create(kFadeOutSeconds));
    fade->retain();
    return fade;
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
    runAutoHide(background, backgroundFade);
    runAutoHide(bar, barFade);
}

void BloodBar::runAutoHide(Node* node, Action* fade) {
    node->stopAllActions();
    node->runAction(fade);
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
    background->stopAllActions();
    bar->stopAllActions();
    if (autoHide) {
        background->setOpacity(0);
        bar->setOpacity(0);
    }
}
