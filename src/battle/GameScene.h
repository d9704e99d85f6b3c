#pragma once

#include <string>

#include "battle/GameWorldHandler.h"
#include "battle/PopHelperHandler.h"
#include "battle/PopItemGuiderHandler.h"
#include "battle/PopReliveHandler.h"
#include "battle/PopSettingHandler.h"
#include "battle/PopTempUseHandler.h"
#include "engine/Layer.h"

class Button;
class ControlLayer;
class GameWorld;
class GuideMap;
class ImageView;
class LoadingBar;
class Scene;
class Text;
class TextAtlas;
class UIGroup;
class Widget;

// The screen of a battle: the world, the minimap, the two controls and the HUD of "ui/GamePanel.csb".
// It hears the world's reports, runs the once-per-second timers, handles the HUD buttons, opens the
// tutorial, trial-gun, relive and pause dialogs, and ends the battle.
class GameScene : public Layer,
                  public GameWorldHandler,
                  public PopSettingHandler,
                  public PopReliveHandler,
                  public PopTempUseHandler,
                  public PopItemGuiderHandler,
                  public PopHelperHandler {
public:
    static constexpr int kSceneTag = 8888;
    static constexpr int kPauseTag = 1001;
    static constexpr int kReliveTag = 1005;
    static constexpr int kTempUseTag = 1006;
    static constexpr int kItemGuideTag = 1014;
    static constexpr int kHelperTag = 1016;
    static constexpr int kDialogZOrder = 999;
    static constexpr int kHudZOrder = 10;
    static constexpr int kControlZOrder = 5;
    static constexpr float kResultDelaySeconds = 3.0f;
    static constexpr float kQuitResultDelaySeconds = 1.0f;
    static constexpr float kResultFadeSeconds = 1.5f;
    static constexpr int kLowAmmoRounds = 50;
    // The HUD and the controls hear touches after every dialog (dialogs take 0 and lower).
    static constexpr int kHudTouchPriority = 1;
    // The trial-gun kind that arms the free starter gun.
    static constexpr int kFreeStarterTrial = 3;
    static constexpr int kHelpPages = 4;

    // How the battle ended so far.
    enum class Outcome { Running, Win, Lose, End };

    // A new scene holding a new battle scene under kSceneTag; the profile's mode, season and level
    // say which battle. Nothing when the battle cannot be built (its layout is missing or broken).
    static Scene* scene();
    static GameScene* create();
    // The battle scene on the running scene, or nullptr.
    static GameScene* running();

    // Every battle scene made from now on is played by the autopilot (--autoplay).
    static void setAutopilotEnabled(bool enabled);

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void keyBackClicked() override {}
    // The HUD groups, the minimap and the two sticks follow the edges of the new area.
    void onVisibleAreaChanged(const Rect& before, const Rect& after) override;

    // --- GameWorldHandler ---
    void onReloadBullet(float seconds) override;
    void onClipsChanged(bool clipGiven) override;
    void onProgressChanged(float percent) override;
    void onChangePlayerHurt(float hpPercent, int kind) override;
    void onUpdateHitEnemyShow(const std::string&, int) override {}
    void onPlayerWin() override;
    void onWaveTipShow(int wave, int totalWaves) override;
    void onWaveTipShow(const std::string& text) override;
    void onCheckIfNeedPopTempUseWeapon() override;
    void onTryingGunOver() override {}
    void updateGold() override;

    // --- dialogs ---
    void onCloseSettingPop(bool quit) override;
    void onRelivePopCallback(PopReliveHandler::State state) override;
    void onTryTempUseCallback(int kind) override;
    void onCloseTempUsePop(int kind) override;
    void onCloseItemGuiderPop(int page) override;
    void onCloseHelperPop(int page) override;

    // --- HUD buttons (touches and desktop keys); each does nothing while paused or after the end ---
    void touchPause();
    void touchLeftGun();
    void touchRightGun();
    void touchReload();
    void touchBuyClip();
    // Item 1 grenade, 3 medical kit.
    void touchUseItem(int itemId);

    // --- HUD updates ---
    void updateGunShow();
    void updateClip();
    void updateItems();
    void updateScore();
    void updateTDTime();
    void checkShowChangeGunEffect(bool on);
    void onLevelStartShowName(int season, int level, const std::string& name);

    // --- end of the battle ---
    void gameEnd();
    void gameExit();
    void gotoResultScene(int outcome);

    GameWorld* getWorld() const { return world; }
    ControlLayer* getMoveControl() const { return moveControl; }
    ControlLayer* getShootControl() const { return shootControl; }
    GuideMap* getGuideMap() const { return guideMap; }
    UIGroup* getHud() const { return hud; }
    Widget* getHudWidget(const std::string& name) const;
    bool isBattleEnded() const { return battleEnded; }
    Outcome getOutcome() const { return outcome; }
    int getTrialKind() const { return trialKind; }
    // True while a HUD button would be ignored: the battle is paused or over.
    bool isHudBlocked() const;

protected:
    GameScene() = default;

private:
    void findHudWidgets();
    void placeEdgePieces();
    void attachHudButtons();
    void startModeHud();
    void updateBattleClock();
    void updateTDCountdown();
    // Fade in, stay, fade out.
    static void showBanner(Text* label, const std::string& text, float staySeconds, float fadeInSeconds = 0.3f,
                           float fadeOutSeconds = 0.7f);
    void finishReloadShow();
    void showLowAmmoWarning(bool show);
    void setBuyClipShown(bool shown, int price);
    void offerTrial(int kind);
    void openHelper(int page);
    void openItemGuide(int page);
    void openReliveDialog();
    // Adds the dialog at the visible centre minus centreOffset under tag, replacing any child of that
    // tag; false when there is no dialog.
    bool showDialog(Node* dialog, const Vec2& centreOffset, int tag);
    void resultAfter(float seconds, int resultOutcome);
    void pauseWorld();
    void resumeWorld();

    GameWorld* world = nullptr;
    UIGroup* hud = nullptr;
    Widget* panel = nullptr;
    GuideMap* guideMap = nullptr;
    ControlLayer* moveControl = nullptr;
    ControlLayer* shootControl = nullptr;
    bool battleEnded = false;
    int trialKind = 0;
    Outcome outcome = Outcome::Running;
    bool changeGunHintOn = false;
    bool resultOpened = false;

    Text* labelScore = nullptr;
    TextAtlas* atlasTime = nullptr;
    Widget* imageFullscreen = nullptr;
    Button* buttonPause = nullptr;
    Button* buttonLeft = nullptr;
    Button* buttonRight = nullptr;
    Button* buttonChangeGun = nullptr;
    LoadingBar* progressBar = nullptr;
    Widget* progressFrame = nullptr;
    Widget* panelHurt = nullptr;
    Text* labelGold = nullptr;
    ImageView* imageGun = nullptr;
    Button* buttonReload = nullptr;
    LoadingBar* reloadBar = nullptr;
    Widget* reloadBackground = nullptr;
    Text* labelClip = nullptr;
    Text* labelClipLow = nullptr;
    Button* buttonBuyClip = nullptr;
    Text* labelBuyClip = nullptr;
    Widget* imageBuyClipGold = nullptr;
    Button* buttonHealth = nullptr;
    Text* labelHealthNum = nullptr;
    Button* buttonGrenade = nullptr;
    Text* labelGrenadeNum = nullptr;
    Text* labelWaveTip = nullptr;
    Text* labelLevelName = nullptr;
};
