/*
 * Runs the screen of one battle: init builds the world, the HUD widgets from a layout, the touch
 * controls and the display of the current mode. Button touches change the profile first, then the
 * world, and then redraw the parts of the HUD concerned, while the callbacks carry news of clips,
 * health and progress back to the same widgets. Dialogs go with a paused world, and the callbacks
 * for their closing resume it, open the next dialog or end the battle. Each ending sets an outcome
 * and goes through resultAfter to gotoResultScene, which leaves for the result screen after a
 * delay.
 */
#include "battle/GameScene.h"

#include <algorithm>
#include <cstdio>

#include "battle/Autopilot.h"
#include "battle/BattleDialogs.h"
#include "battle/ControlLayer.h"
#include "battle/DesktopControls.h"
#include "battle/GameWorld.h"
#include "battle/GuideMap.h"
#include "battle/HudAnchors.h"
#include "battle/ProgressTo.h"
#include "combat/AudioPlayer.h"
#include "combat/GameWeapon.h"
#include "combat/GameWeaponSystem.h"
#include "combat/Hero.h"
#include "profile/DataCenter.h"
#include "data/ReadString.h"
#include "data/TextFormatter.h"
#include "engine/Blink.h"
#include "engine/Button.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/ImageView.h"
#include "engine/LayoutLoader.h"
#include "scenes/ResultScene.h"
#include "engine/LoadingBar.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "engine/UIGroup.h"
#include "engine/VisibleRect.h"
#include "startup/AndroidInterface.h"
#include "startup/TalkingDataHelper.h"

namespace {

constexpr int kGrenadeItem = 1;
constexpr int kMedkitItem = 3;
constexpr int kStarterTrialGun = 20;
// The tag by which showLowAmmoWarning finds its own blink, so that it neither starts a second one
// nor stops anything else.
constexpr int kLowAmmoBlinkTag = 71;
constexpr float kGunIconWidth = 120;
constexpr float kGunIconHeight = 40;
const char* const kClickSound = "audio/ui_click.mp3";
const char* const kBattleMusic = "audio/background_action1.mp3";

DataCenter* profile() { return DataCenter::getInstance(); }

std::string text(const char* key) { return ReadString::text(key); }

// The levels that offer a trial gun the player does not own yet.
struct TrialOffer {
    int season;
    int level;
    int kind;
    int gunId;
};
// The gunId here only decides whether the offer is made; the gun actually lent comes from
// loanOfKind by the kind. The two must agree, as kind 2 does with gun 47 in both places.
constexpr TrialOffer kTrialOffers[] = {
    {1, 5, 2, 47}, {1, 6, 2, 47}, {1, 7, 1, 69}, {1, 8, 1, 69}, {2, 2, 4, 70}, {2, 3, 5, 86},
};

// The gun and rounds a trial of each kind lends (kind 3 arms the starter gun instead).
struct TrialLoan {
    int gunId;
    int rounds;
};
// The rounds can depend on the level: kind 2 lends 100 in level 1-6 but 80 in 1-5. A gunId of 0
// means there is nothing to lend, which onTryTempUseCallback checks before it touches the profile.
TrialLoan loanOfKind(int kind, int season, int level) {
    switch (kind) {
        case 1: return {69, 150};
        case 2: return {47, season == 1 && level == 6 ? 100 : 80};
        case 4: return {70, 200};
        case 5: return {86, 300};
        case 6: return {87, season == 1 && (level == 6 || level == 7) ? 100 : 800};
        default: return {0, 0};
    }
}

// Kept outside the scene, so the choice can be made before a battle exists and holds for later
// ones.
bool& autopilotEnabled() {
    static bool enabled = false;
    return enabled;
}

void setWidgetShown(Widget* widget, bool shown) {
    if (widget == nullptr) return;
    widget->setVisible(shown);
    widget->setEnabled(shown);
}

}  // namespace

Scene* GameScene::scene() {
    GameScene* layer = create();
    if (layer == nullptr) return nullptr;
    Scene* scene = Scene::create();
    // The tag is how running() finds this layer again inside the scene.
    scene->addChild(layer, 0, kSceneTag);
    return scene;
}

GameScene* GameScene::create() {
    auto* layer = new GameScene();
    if (!layer->init()) {
        // The object starts with one reference, so a failed init must give it up here; after
        // success autorelease does so later, and the caller has to attach the layer to keep it.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameScene* GameScene::running() {
    Scene* scene = Director::getInstance()->getRunningScene();
    // Null both when no scene runs and when the running scene holds no battle under the tag.
    return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(kSceneTag)) : nullptr;
}

// Read once, in init: a battle already on the screen does not gain or lose its autopilot through
// this.
void GameScene::setAutopilotEnabled(bool enabled) { autopilotEnabled() = enabled; }

bool GameScene::init() {
    if (!Layer::init()) return false;
    battleEnded = false;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plists/common.plist");
    TalkingDataHelper::getInstance()->onLevelStart();

    world = GameWorld::create();
    if (world == nullptr) return false;
    // The handler is set before the rest is built, as updateGunShow at the end of init may already
    // start a reload that reports back to the scene.
    world->setHandler(this);
    addChild(world, 0);

    hud = UIGroup::create();
    hud->setTouchPriority(kHudTouchPriority);
    hud->setFocusNavigation(false);  // in a battle the keys steer, fire and work the HUD directly
    addChild(hud, kHudZOrder);
    panel = LayoutLoader::load("ui/GamePanel.csb");
    if (panel == nullptr) return false;
    hud->addWidget(panel);
    findHudWidgets();
    attachHudButtons();
    // Expert mode shares the level name banner with the campaign but not the progress bar.
    bool levelProgressShown = profile()->currMode == GameWorld::kModeCampaign;
    if (progressBar != nullptr) {
        progressBar->setPercent(0);
        progressBar->setVisible(levelProgressShown);
    }
    if (progressFrame != nullptr) progressFrame->setVisible(levelProgressShown);

    // The guide map is optional and the battle goes on without it, whereas a missing world, panel
    // or control makes init fail.
    guideMap = GuideMap::create();
    if (guideMap != nullptr) {
        guideMap->setGameWorld(world);
        addChild(guideMap, kControlZOrder);
    }

    moveControl = ControlLayer::create(ControllerType::Move, world);
    shootControl = ControlLayer::create(ControllerType::Shoot, world);
    if (moveControl == nullptr || shootControl == nullptr) return false;
    placeEdgePieces();
    for (ControlLayer* control : {moveControl, shootControl}) {
        control->setTouchPriority(kHudTouchPriority);
        addChild(control, kControlZOrder);
    }
    // The stick starts from the world's setting, so both agree from the first touch.
    shootControl->setShootMode(world->getAutoShoot());
    addChild(DesktopControls::create(this));
    if (autopilotEnabled()) addChild(Autopilot::create(this));

    // These calls need the widgets from findHudWidgets and the world, and so come after both. They
    // fill the HUD at once, without waiting for the first change.
    updateGunShow();
    updateClip();
    updateGold();
    updateItems();
    startModeHud();

    schedule([this](float) { updateBattleClock(); }, 1.0f, "battleClock");
    setKeypadEnabled(true);
    return true;
}

// The guide map and the controls are placed afresh from the corners of the visible area, not moved
// from where they were, so repeated calls do not add up. The guide map, for one, stands 70 to the
// right of and 70 below the top left corner.
void GameScene::placeEdgePieces() {
    HudAnchors::apply(panel);
    if (guideMap != nullptr) guideMap->setPosition(VisibleRect::leftTop() + Vec2(70, -70));
    if (moveControl != nullptr) moveControl->setPosition(VisibleRect::leftBottom() + Vec2(100, 100));
    if (shootControl != nullptr) shootControl->setPosition(VisibleRect::rightBottom() + Vec2(-100, 100));
}

void GameScene::onVisibleAreaChanged(const Rect& before, const Rect& after) {
    placeEdgePieces();
    Layer::onVisibleAreaChanged(before, after);
}

void GameScene::findHudWidgets() {
    // A widget that is missing and one of another type than expected both end up as null after the
    // cast. That is why the methods using these fields test them first: a changed layout loses a
    // display, not the battle.
    auto find = [this](const char* name) { return seekNodeByName(panel, name); };
    labelScore = dynamic_cast<Text*>(find("Label_Score"));
    atlasTime = dynamic_cast<TextAtlas*>(find("AtlasLabel_Time"));
    imageFullscreen = find("Image_Fullscreen");
    buttonPause = dynamic_cast<Button*>(find("Button_Pause"));
    buttonLeft = dynamic_cast<Button*>(find("Button_Left"));
    buttonRight = dynamic_cast<Button*>(find("Button_Right"));
    buttonChangeGun = dynamic_cast<Button*>(find("Button_ChangeGun"));
    progressBar = dynamic_cast<LoadingBar*>(find("ProgressBar_Blood"));
    progressFrame = find("ProgressBar_Blood_0");
    panelHurt = find("Panel_Hurt");
    labelGold = dynamic_cast<Text*>(find("Label_Gold"));
    imageGun = dynamic_cast<ImageView*>(find("Image_Gun"));
    buttonReload = dynamic_cast<Button*>(find("Button_Reload"));
    reloadBar = dynamic_cast<LoadingBar*>(find("ProgressBar_Reload"));
    reloadBackground = find("Image_ReloadBg");
    labelClip = dynamic_cast<Text*>(find("Label_Clip"));
    labelClipLow = dynamic_cast<Text*>(find("Label_ClipLow"));
    buttonBuyClip = dynamic_cast<Button*>(find("Button_BuyClip"));
    labelBuyClip = dynamic_cast<Text*>(find("Label_BuyClip"));
    imageBuyClipGold = find("Image_Gold_0");
    buttonHealth = dynamic_cast<Button*>(find("Button_Health"));
    labelHealthNum = dynamic_cast<Text*>(find("Label_HealthNum"));
    buttonGrenade = dynamic_cast<Button*>(find("Button_Landmine"));
    labelGrenadeNum = dynamic_cast<Text*>(find("Label_GrenadeNum"));
    labelWaveTip = dynamic_cast<Text*>(find("Label_WaveTip"));
    labelLevelName = dynamic_cast<Text*>(find("Label_LevelName"));
    if (imageFullscreen != nullptr) imageFullscreen->setVisible(profile()->isFullscreenAvaliable());
}

void GameScene::attachHudButtons() {
    struct Binding {
        Button* button;
        void (GameScene::*action)();
    };
    // The left button and the change button share one action. The list is local, so each listener
    // below copies its action instead of referring to the entry.
    const Binding bindings[] = {
        {buttonPause, &GameScene::touchPause},     {buttonLeft, &GameScene::touchLeftGun},
        {buttonChangeGun, &GameScene::touchLeftGun}, {buttonRight, &GameScene::touchRightGun},
        {buttonReload, &GameScene::touchReload},   {buttonBuyClip, &GameScene::touchBuyClip},
    };
    for (const Binding& binding : bindings) {
        if (binding.button == nullptr) continue;
        binding.button->addTouchEventListener([this, action = binding.action](Ref*, Widget::TouchEventType type) {
            // Acting on Ended alone makes one press count once; the other phases of the touch are
            // ignored.
            if (type == Widget::TouchEventType::Ended) (this->*action)();
        });
    }
    for (auto [button, itemId] : {std::pair{buttonHealth, kMedkitItem}, std::pair{buttonGrenade, kGrenadeItem}}) {
        if (button == nullptr) continue;
        // The explicit copy is needed because a lambda in C++17 cannot capture a name from a
        // structured binding directly.
        button->addTouchEventListener([this, itemId = itemId](Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::Ended) touchUseItem(itemId);
        });
    }
}

void GameScene::startModeHud() {
    DataCenter* data = profile();
    // The score label serves two modes: survival shows the score in it, the TD mode its countdown.
    // Campaign and expert hide it and show the level's name instead. Each of these modes also
    // counts the play in the statistics, if there are any.
    switch (data->currMode) {
        case GameWorld::kModeCampaign:
        case GameWorld::kModeExpert: {
            if (labelScore != nullptr) labelScore->setVisible(false);
            onLevelStartShowName(data->currSeason, data->currLevel,
                                 data->getLevelData(data->currSeason, data->currLevel).getName());
            if (StatData* stats = data->getStatData())
                stats->addLevelPlayTime(LevelData::keyOf(data->currSeason, data->currLevel));
            break;
        }
        case GameWorld::kModeSurvive:
            if (StatData* stats = data->getStatData()) ++stats->playToplistTimes;
            updateScore();
            if (labelScore != nullptr) labelScore->setVisible(true);
            break;
        case GameWorld::kModeTD:
            if (StatData* stats = data->getStatData()) ++stats->playGoldModeTimes;
            if (labelScore != nullptr) {
                // Blank until the timer's first tick, a second from now, writes the remaining
                // time.
                labelScore->setString("");
                labelScore->setVisible(true);
            }
            schedule([this](float) { updateTDCountdown(); }, 1.0f, "tdCountdown");
            break;
        default: break;
    }
}

void GameScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Started only when the transition is over, so the music does not set in while the scene
    // before is still fading out.
    AudioPlayer::getInstance()->playBackgroundMusic(kBattleMusic, true);
}

Widget* GameScene::getHudWidget(const std::string& name) const { return panel ? seekNodeByName(panel, name) : nullptr; }

// Each HUD touch handler asks this first, so a press during a pause or after the end can neither
// spend gold or items nor change guns. The null test has to stand before the question to the
// world.
bool GameScene::isHudBlocked() const { return profile()->isPaused || world == nullptr || world->isBattleOver(); }

void GameScene::pauseWorld() { world->pauseGame(); }

void GameScene::resumeWorld() { world->resumeGame(); }

// ---------------------------------------------------------------------------------------------
// Timers and banners

void GameScene::updateBattleClock() {
    // Whole seconds, rounded down: 125.9 becomes "02.05".
    int seconds = static_cast<int>(profile()->battleTime);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d.%02d", seconds / 60, seconds % 60);
    if (atlasTime != nullptr) atlasTime->setString(clock);
}

void GameScene::updateTDCountdown() {
    // The time is looked at once a second, so the end can come up to a second after it runs out.
    // The timer is removed first, so that gameEnd is not called again by the next tick.
    if (world->getTDTime() <= 0) {
        unschedule("tdCountdown");
        battleEnded = true;
        pauseWorld();
        gameEnd();
        return;
    }
    updateTDTime();
}

void GameScene::updateTDTime() {
    if (labelScore != nullptr)
        labelScore->setString(TextFormatter::fill(text("strID_daojishi"), static_cast<int>(world->getTDTime())));
}

void GameScene::updateScore() {
    const BattleStatistics* record = profile()->findHeroBattleStatistics();
    // Without a record the score shows as 0; fractions are cut off.
    int score = record != nullptr ? static_cast<int>(record->score) : 0;
    if (labelScore != nullptr) labelScore->setString(TextFormatter::fill(text("strID_jifen"), score));
}

void GameScene::showBanner(Text* label, const std::string& bannerText, float staySeconds, float fadeInSeconds,
                           float fadeOutSeconds) {
    if (label == nullptr) return;
    label->setString(bannerText);
    // A banner still running is stopped first, or its fades would work against the new ones on the
    // same label. The text then starts invisible and lasts for the sum of the three times: 0.3 +
    // 0.5 + 0.2, one second, in gameExit.
    label->stopAllActions();
    label->setOpacity(0);
    label->runAction(Sequence::create(FadeIn::create(fadeInSeconds), DelayTime::create(staySeconds),
                                      FadeOut::create(fadeOutSeconds)));
}

void GameScene::onLevelStartShowName(int season, int level, const std::string& name) {
    char banner[256];
    // Gives, for example, "1-5" followed by the name; a name too long for the buffer is cut.
    std::snprintf(banner, sizeof banner, "%d-%d %s", season, level, name.c_str());
    showBanner(labelLevelName, banner, 2.5f);
}

void GameScene::onWaveTipShow(const std::string& tip) { showBanner(labelWaveTip, tip, 1.5f); }

void GameScene::onWaveTipShow(int wave, int totalWaves) {
    // Waves are counted from 0 inside, so the first of five is announced as 1 of 5.
    onWaveTipShow(TextFormatter::fill(text("strID_youxikaishizhunbei"), wave + 1, totalWaves));
}

// ---------------------------------------------------------------------------------------------
// Guns, ammunition, gold and items

void GameScene::updateGunShow() {
    DataCenter* data = profile();
    const GunData& gun = data->getCurrSlotGunDataInGame();
    if (imageGun != nullptr && !gun.icon.empty()) {
        // The size is read after loading, as the scale depends on the new image. The smaller ratio
        // makes the icon fit the box both ways without distortion: one of 240 by 60 allows 0.5 and
        // 0.67, takes 0.5 and is shown at 120 by 30.
        imageGun->loadTexture(gun.icon, ImageSource::File);
        Size size = imageGun->getContentSize();
        if (size.width > 0 && size.height > 0)
            imageGun->setScale(std::min(kGunIconWidth / size.width, kGunIconHeight / size.height));
    }
    for (Button* button : {buttonLeft, buttonRight}) setWidgetShown(button, true);
    // The bar may still be running for the gun just put away, so its action is stopped as well as
    // hidden.
    if (reloadBar != nullptr) {
        reloadBar->stopAllActions();
        reloadBar->setVisible(false);
    }
    if (reloadBackground != nullptr) reloadBackground->setVisible(false);
    // The weapon is looked up only now and may be null, which the uses below allow for. Callers
    // that change guns update the world first, so that this finds the new one.
    GameWeapon* weapon = world->getHero() ? world->getHero()->getWeaponSystem()->getCurrWeapon() : nullptr;
    // The reload button follows the gun now in hand.
    if (buttonReload != nullptr) {
        bool reloading = weapon != nullptr && weapon->isReloading();
        buttonReload->setOpacity(reloading ? 150 : 255);
        buttonReload->setEnabled(!reloading);
    }
    // Hidden first, so a reload started here shows its own progress.
    if (weapon != nullptr && data->getCurrSlotGunRemainClipsInGame() <= 0 && world->getHero()->haveRemainClips(weapon))
        weapon->reloadBullets();
}

void GameScene::updateClip() {
    DataCenter* data = profile();
    const GunData& gun = data->getCurrSlotGunDataInGame();
    int magazine = data->getCurrSlotGunRemainClipsInGame();
    char clipText[96];
    // The trial slot is tested first, ahead of what the gun's own data say about buying. A lent
    // gun has no stock, so it reads "37/0", offers nothing to buy and gives the change hint as
    // soon as the magazine is empty.
    if (data->getHeroData().currSlotId == DataCenter::kTrialSlot) {
        setBuyClipShown(false, 0);
        showLowAmmoWarning(false);
        checkShowChangeGunEffect(magazine == 0);
        std::snprintf(clipText, sizeof clipText, "%d/%d", magazine, 0);
    } else if (gun.buyClipNum > 0 && !data->hasUnlimitedAmmo()) {
        int stock = data->getCurrSlotOwnClips();
        std::snprintf(clipText, sizeof clipText, "%d/%d", magazine, stock);
        // The warning looks at the stock alone and starts below the limit, not at it. The hint
        // waits until magazine and stock are both empty, as before that a reload still helps.
        showLowAmmoWarning(stock < kLowAmmoRounds);
        checkShowChangeGunEffect(magazine == 0 && stock == 0);
        setBuyClipShown(true, gun.buyClipPrice);
    } else {
        // Guns without clips for sale, or a player with unlimited ammunition: the stock is
        // replaced by a word, and both the warning and the hint are taken back in case the gun
        // before had set them.
        std::snprintf(clipText, sizeof clipText, "%d/%s", magazine, text("strID_wuxian").c_str());
        setBuyClipShown(false, 0);
        showLowAmmoWarning(false);
        checkShowChangeGunEffect(false);
    }
    if (labelClip != nullptr) labelClip->setString(clipText);
}

void GameScene::setBuyClipShown(bool shown, int price) {
    setWidgetShown(buttonBuyClip, shown);
    if (labelBuyClip != nullptr) {
        labelBuyClip->setVisible(shown);
        if (shown) labelBuyClip->setString(std::to_string(price));
    }
    if (imageBuyClipGold != nullptr) imageBuyClipGold->setVisible(shown);
}

// The blink runs on until the warning goes, not restarted by every shot.
void GameScene::showLowAmmoWarning(bool show) {
    if (labelClipLow == nullptr) return;
    // The running action itself is the state, so no separate flag can fall out of step with it.
    bool blinking = labelClipLow->getActionByTag(kLowAmmoBlinkTag) != nullptr;
    if (show && !blinking) {
        labelClipLow->setVisible(true);
        Action* blink = RepeatForever::create(Blink::create(0.5f, 2));
        blink->setTag(kLowAmmoBlinkTag);
        labelClipLow->runAction(blink);
    } else if (!show) {
        // Blink works by switching the visibility, so the label is hidden after the blink has been
        // stopped, not before.
        if (blinking) labelClipLow->stopActionByTag(kLowAmmoBlinkTag);
        labelClipLow->setVisible(false);
    }
}

// Only a change of the hint restarts the pulse, so it keeps pulsing while the player fires.
void GameScene::checkShowChangeGunEffect(bool on) {
    if (on == changeGunHintOn) return;
    changeGunHintOn = on;
    for (Button* button : {buttonLeft, buttonRight}) {
        if (button == nullptr) continue;
        // Stopping leaves a button at whatever size the pulse had reached, which is why the branch
        // for switching off sets scale and colour back.
        button->stopAllActions();
        if (on) {
            // One pulse lasts half a second: the button goes to 1.0 by 1.25, then to 0.8 by 1.0,
            // and starts over.
            button->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.25f, 1.0f, 1.25f), ScaleTo::create(0.25f, 0.8f, 1.0f))));
            button->setColor(Color3B{255, 0, 0});
        } else {
            button->setScale(1.0f);
            button->setColor(Color3B{255, 255, 255});
        }
    }
}

void GameScene::updateGold() {
    if (labelGold != nullptr) labelGold->setString(std::to_string(profile()->getGold()));
}

void GameScene::updateItems() {
    if (labelGrenadeNum != nullptr) labelGrenadeNum->setString(std::to_string(profile()->getOwnItems(kGrenadeItem)));
    if (labelHealthNum != nullptr) labelHealthNum->setString(std::to_string(profile()->getOwnItems(kMedkitItem)));
}

void GameScene::onReloadBullet(float seconds) {
    if (buttonReload != nullptr) {
        // The button stays dimmed and disabled until finishReloadShow, or until updateGunShow
        // finds a gun in hand that is not reloading.
        buttonReload->setOpacity(150);
        buttonReload->setEnabled(false);
    }
    if (reloadBackground != nullptr) reloadBackground->setVisible(true);
    if (reloadBar != nullptr) {
        // A bar still filling from an earlier reload is stopped and set back to 0, so that the new
        // one runs the full way in exactly the given seconds.
        reloadBar->stopAllActions();
        reloadBar->setVisible(true);
        reloadBar->setPercent(0);
        reloadBar->runAction(ProgressTo::create(seconds, 100));
    }
}

void GameScene::finishReloadShow() {
    if (buttonReload != nullptr) {
        buttonReload->setOpacity(255);
        buttonReload->setEnabled(true);
    }
    if (reloadBackground != nullptr) reloadBackground->setVisible(false);
    if (reloadBar != nullptr) {
        reloadBar->stopAllActions();
        reloadBar->setVisible(false);
    }
}

void GameScene::onClipsChanged(bool clipGiven) {
    // Only a filled clip ends the reload display; any other change of the rounds leaves a running
    // bar alone.
    if (clipGiven) finishReloadShow();
    updateClip();
    // The survival score is redrawn on this occasion too, as no timer of the scene refreshes it.
    if (profile()->currMode == GameWorld::kModeSurvive) updateScore();
}

void GameScene::onProgressChanged(float percent) {
    if (progressBar != nullptr) progressBar->setPercent(percent);
}

// ---------------------------------------------------------------------------------------------
// HUD buttons

void GameScene::touchPause() {
    if (isHudBlocked()) return;
    AudioPlayer::getInstance()->playEffect(kClickSound);
    pauseWorld();
    // The world is paused before the dialog opens; onCloseSettingPop later either resumes it or
    // leaves the battle.
    showDialog(BattleDialogs::get()->createPause(this), Vec2(175, 90), kPauseTag);
    AndroidInterface* host = AndroidInterface::getInstance();
    if (host->isInserAdReady()) host->showInserAd();
}

void GameScene::touchLeftGun() {
    if (isHudBlocked()) return;
    AudioPlayer::getInstance()->playEffect(kClickSound);
    // The profile decides whether there is another gun. If not, the click is heard but nothing
    // else happens. Otherwise the world follows the new slot before the display is rebuilt,
    // because updateGunShow reads both.
    if (!profile()->changeLeftGun()) return;
    world->updateGun(0);
    updateGunShow();
    updateClip();
}

void GameScene::touchRightGun() {
    if (isHudBlocked()) return;
    AudioPlayer::getInstance()->playEffect(kClickSound);
    if (!profile()->changeRightGun()) return;
    world->updateGun(0);
    updateGunShow();
    updateClip();
}

void GameScene::touchReload() {
    if (isHudBlocked()) return;
    AudioPlayer::getInstance()->playEffect(kClickSound);
    if (GameWeapon* weapon = world->getHero()->getWeaponSystem()->getCurrWeapon()) weapon->reloadBullets();
}

void GameScene::touchBuyClip() {
    if (isHudBlocked()) return;
    AudioPlayer::getInstance()->playEffect(kClickSound);
    DataCenter* data = profile();
    if (!data->buyCurrWeaponClipInGame()) return;
    updateClip();
    updateGold();
    // With an empty magazine the purchase leads straight to a reload; with rounds left in it,
    // reloading stays up to the player.
    if (data->getCurrSlotGunRemainClipsInGame() <= 0) {
        if (GameWeapon* weapon = world->getHero()->getWeaponSystem()->getCurrWeapon()) weapon->reloadBullets();
    }
}

void GameScene::touchUseItem(int itemId) {
    if (isHudBlocked()) return;
    AudioPlayer::getInstance()->playEffect(kClickSound);
    DataCenter* data = profile();
    // The order protects the stock: nothing is used when none is owned, a medkit is not spent at
    // full health, and the effect comes only after the profile has taken the item, which it
    // reports with 0.
    if (data->getOwnItems(itemId) <= 0) return;
    if (itemId == kMedkitItem && world->getHero()->isFullHp()) return;
    if (data->useItem(itemId) != 0) return;
    world->useItem(data->getItemData(itemId));
    updateItems();
}

// ---------------------------------------------------------------------------------------------
// The hero's health, relive and the end of the battle

void GameScene::onChangePlayerHurt(float hpPercent, int kind) {
    DataCenter* data = profile();
    // The percentage is stored as a share, 45 as 0.45, and before the test for death, so that the
    // record is up to date on either path.
    data->heroBattleStatistics().hpRate = hpPercent / 100;
    if (hpPercent <= 0) {
        data->getDailyCycle().addCounter(DailyCycle::Counter::TotalDeadTimes);
        // In survival and TD mode a death ends the battle at once. In the other modes the world is
        // only paused, and the relive dialog decides how it goes on.
        if (data->currMode == GameWorld::kModeSurvive || data->currMode == GameWorld::kModeTD) {
            battleEnded = true;
            pauseWorld();
            gameEnd();
        } else {
            pauseWorld();
            openReliveDialog();
        }
        return;
    }
    if (panelHurt == nullptr) return;
    // Kind 2 flashes green, everything else red.
    Color3B tint = kind == 2 ? Color3B{0, 255, 0} : Color3B{255, 0, 0};
    for (Node* child : panelHurt->getChildren()) {
        // A flash still running is cut short, so quick hits in a row restart it instead of piling
        // up actions.
        child->stopAllActions();
        child->setColor(tint);
        child->runAction(Sequence::create(FadeIn::create(0.1f), FadeOut::create(0.3f)));
    }
}

void GameScene::openReliveDialog() {
    // Without its dialog there is nothing to choose.
    if (!showDialog(BattleDialogs::get()->createRelive(this), Vec2(225, 100), kReliveTag)) gameEnd();
}

bool GameScene::showDialog(Node* dialog, const Vec2& centreOffset, int tag) {
    if (dialog == nullptr) return false;
    // A dialog already open under the same tag is replaced. The null test stands before this, so a
    // dialog that could not be made leaves the old one in place, and the false result lets the
    // caller choose another way on.
    removeChildByTag(tag);
    // The offset is taken off the centre: with the centre at (400, 240), the pause dialog's (175,
    // 90) puts it at (225, 150).
    dialog->setPosition(VisibleRect::center() - centreOffset);
    addChild(dialog, kDialogZOrder, tag);
    return true;
}

void GameScene::onRelivePopCallback(PopReliveHandler::State state) {
    if (state == PopReliveHandler::GiveUp) {
        // The hero still has no health here, so gameEnd records a loss.
        gameEnd();
    } else if (state == PopReliveHandler::ReliveFree) {
        resumeWorld();
        Hero* hero = world->getHero();
        // Adds the full maximum to a hero who is down at zero or less, after the world has been
        // resumed.
        hero->addHp(static_cast<float>(hero->getHeroData().getMaxHp()));
        hero->setUnhurtPeriodTime();
    }
}

void GameScene::onPlayerWin() {
    outcome = Outcome::Win;
    if (progressBar != nullptr) progressBar->setPercent(100);
    showBanner(labelWaveTip, text("strID_renwuwanchen"), 1.5f);
    TalkingDataHelper::getInstance()->onLevelCompleted();
    // The number passed on is 1 for a win; gameEnd and gameExit both pass 0.
    resultAfter(kResultDelaySeconds, 1);
}

void GameScene::gameEnd() {
    // Set before the wait for the result begins, so that isHudBlocked shuts the HUD buttons during
    // the delay.
    world->setBattleOver(true);
    // This tells a defeat from a battle that simply ran out: when the TD time is up and the hero
    // still stands, the outcome is End, not Lose.
    bool heroDied = world->getHero() != nullptr && world->getHero()->getHp() <= 0;
    outcome = heroDied ? Outcome::Lose : Outcome::End;
    int mode = profile()->currMode;
    // Only campaign and expert can be failed. The other modes just come to an end, so they are
    // announced and reported as finished even when the hero died.
    if (mode == GameWorld::kModeCampaign || mode == GameWorld::kModeExpert) {
        showBanner(labelWaveTip, text("strID_renwushibai"), 1.5f);
        TalkingDataHelper::getInstance()->onLevelFailed("Lose");
    } else {
        showBanner(labelWaveTip, text("strID_zhandoujieshu"), 1.5f);
        TalkingDataHelper::getInstance()->onLevelCompleted();
    }
    resultAfter(kResultDelaySeconds, 0);
}

// For a player who quits: the banner and the wait are shorter, and nothing is reported here, as
// onCloseSettingPop has already done it.
void GameScene::gameExit() {
    world->setBattleOver(true);
    outcome = Outcome::End;
    showBanner(labelWaveTip, text("strID_zhandoujieshu"), 0.5f, 0.3f, 0.2f);
    resultAfter(kQuitResultDelaySeconds, 0);
}

void GameScene::resultAfter(float seconds, int resultOutcome) {
    scheduleOnce([this, resultOutcome](float) { gotoResultScene(resultOutcome); }, seconds, "result");
}

void GameScene::gotoResultScene(int resultOutcome) {
    // More than one ending may ask for the result, but only the first gets through. The flag is
    // set before the screen is built, so a failed attempt is not repeated either.
    if (resultOpened) return;
    resultOpened = true;
    Scene* result = ResultScene::scene(resultOutcome);
    if (result == nullptr) {
        // The battle stays on the screen rather than leaving the player on nothing.
        std::fprintf(stderr, "hordefire: the result screen could not be built\n");
        return;
    }
    // The battle stands still while it fades out: nothing may happen in it behind the result.
    world->stopFrames();
    Director::getInstance()->replaceScene(result, kResultFadeSeconds);
}

void GameScene::onCloseSettingPop(bool quit) {
    if (quit) {
        TalkingDataHelper::getInstance()->onLevelFailed("PauseQuit");
        gameExit();
    } else {
        resumeWorld();
    }
}

// ---------------------------------------------------------------------------------------------
// Tutorial and trial guns of the first levels

void GameScene::onCheckIfNeedPopTempUseWeapon() {
    DataCenter* data = profile();
    int season = data->currSeason;
    int level = data->currLevel;
    UserData* saves = data->getUserData();
    // A level that already has a star gets neither tutorial nor trial offer.
    if (saves != nullptr && saves->getLevelStar(LevelData::keyOf(season, level)) > 0) return;
    if (season == 1 && level == 1) {
        pauseWorld();
        openHelper(0);
        return;
    }
    if (season == 1 && level == 3) {
        // Whoever owns the starter gun needs no trial and goes straight to the item guide. The
        // others reach the same guide page through onTryTempUseCallback once they accept the
        // trial.
        if (data->isOwnGun(kStarterTrialGun)) {
            pauseWorld();
            openItemGuide(1);
        } else {
            offerTrial(kFreeStarterTrial);
        }
        return;
    }
    // At most one offer is made, and none for a gun the player already owns.
    for (const TrialOffer& offer : kTrialOffers) {
        if (offer.season == season && offer.level == level && !data->isOwnGun(offer.gunId)) {
            offerTrial(offer.kind);
            return;
        }
    }
}

void GameScene::offerTrial(int kind) {
    // The pause comes only after the dialog is known to exist; otherwise the battle would stand
    // still with nothing to close.
    if (!showDialog(BattleDialogs::get()->createTempUse(kind, this), Vec2(200, 100), kTempUseTag)) return;
    pauseWorld();
    trialKind = kind;
}

void GameScene::openHelper(int page) {
    // A missing page is skipped.
    if (!showDialog(BattleDialogs::get()->createHelper(page, this), Vec2(400, 240), kHelperTag)) onCloseHelperPop(page);
}

void GameScene::openItemGuide(int page) {
    // The callers have the world paused by now, so a guide that cannot be shown must resume it in
    // place of its closing callback.
    if (!showDialog(BattleDialogs::get()->createItemGuide(page, this), Vec2(400, 240), kItemGuideTag)) resumeWorld();
}

void GameScene::onCloseHelperPop(int page) {
    // Pages follow one another until kHelpPages is reached. As openHelper calls this method for a
    // missing page, the rising page number is also what ends that chain.
    if (page + 1 < kHelpPages) {
        openHelper(page + 1);
        return;
    }
    DataCenter* data = profile();
    // In level 1-1 the item guide follows the last help page and the world stays paused until it
    // closes; elsewhere the battle goes on directly.
    if (data->currSeason == 1 && data->currLevel == 1) {
        openItemGuide(0);
    } else {
        resumeWorld();
    }
}

void GameScene::onCloseItemGuiderPop(int) { resumeWorld(); }

void GameScene::onCloseTempUsePop(int) { resumeWorld(); }

void GameScene::onTryTempUseCallback(int kind) {
    DataCenter* data = profile();
    Hero* hero = world->getHero();
    if (kind == kFreeStarterTrial) {
        // If the gun cannot be armed, the weapon steps are left out but the guide still opens. The
        // world stays paused meanwhile, and closing the guide resumes it.
        if (data->armTempUseGun(kStarterTrialGun)) {
            hero->getWeaponSystem()->addWeapon(kStarterTrialGun);
            world->updateGun(0);
            updateGunShow();
            updateClip();
            updateItems();
        }
        openItemGuide(1);
        return;
    }
    // Resumed before the loan is tried, so that the return below, for an unknown kind or a refused
    // gun, cannot leave the battle paused.
    resumeWorld();
    TrialLoan loan = loanOfKind(kind, data->currSeason, data->currLevel);
    if (loan.gunId == 0 || !data->tryGun(loan.gunId, loan.rounds)) return;
    // The weapon system must hold the lent gun before the world is told to switch, and the display
    // is redrawn last, from the new state.
    hero->getWeaponSystem()->addWeapon(loan.gunId);
    world->updateGun(0);
    updateGunShow();
    updateClip();
}
