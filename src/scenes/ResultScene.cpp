/*
 * Settles a finished battle, then shows what it earned. init does the booking in a fixed order:
 * captions, widgets for the mode with a won level's pieces and stars, experience and gold,
 * progress, then the saves, so creating the layer already changes the profile. A campaign win then
 * plays its stars before the buttons come back, while other results have them at once. Settled is
 * reported when the entering transition and the buttons are both done, in whichever order. The
 * battle is read from the shared DataCenter, so its mode, season, level and time must still be
 * those of that battle.
 */
#include "scenes/ResultScene.h"

#include <algorithm>
#include <cstdio>

#include "combat/AudioPlayer.h"
#include "data/TextFormatter.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseElasticOut.h"
#include "engine/ImageView.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Text.h"
#include "entity/RandomNumbers.h"
#include "profile/DataCenter.h"
#include "scenes/LevelScene.h"
#include "scenes/ReadyScene.h"
#include "dialogs/SceneRoutes.h"
#include "scenes/SurviveScoreUpload.h"
#include "startup/AndroidInterface.h"
#include "startup/UmengHelper.h"

namespace {

// Compared with DataCenter::currMode. Modes 1 and 2 move progress on, each in its own pair of
// season and level; 3 books a score; 5 does neither.
constexpr int kModeCampaign = 1;
constexpr int kModeExpert = 2;
constexpr int kModeSurvive = 3;
constexpr int kModeTD = 5;
// Has to stay equal to ReadyScene::kFullscreen, as both number the same item.
constexpr int kFullscreenItem = 4;
constexpr int kLastSeason = 6;
// One point of experience for every 500 points of score.
constexpr float kScoreExpShare = 0.002f;

// Shown from the front by count: two stars earned show the first two, whichever goals gave them.
constexpr const char* kBigStars[] = {"Settle_Star01", "Settle_Star02", "Settle_Star03"};
// One mark per goal: 0 the win, 1 the health, 2 the time. A win in time but badly hurt grows marks
// 0 and 2, while the big stars shown are 01 and 02.
constexpr const char* kStarMarks[] = {"ReadyUI_Star01_1", "ReadyUI_Star02_1", "ReadyUI_Star03_1"};

// The fragment pictures by gun.
struct PiecePicture {
    int gunId;
    const char* image;
};
constexpr PiecePicture kPiecePictures[] = {{22, "Item_Piece_Ak47.png"}, {61, "Item_Piece_M16a3.png"}};

// Captions of the layout in the player's language.
struct Caption {
    const char* widget;
    const char* key;
};
// Both titles get their text here, won and lost alike; prepareLevelResult then decides which of
// them is visible.
constexpr Caption kCaptions[] = {
    {"Caption_Kills", "strID_jisha"},        {"Caption_Gold", "strID_jinbi"},
    {"Caption_Exp", "strID_jingyan"},        {"Caption_Score", "strID_jifen1"},
    {"Settle_Title_Txt", "strID_renwuwanchen"}, {"Settle_Title_Txt_0", "strID_renwushibai"},
    {"Label_BattleOver", "strID_zhandoujieshu"}, {"Button_Weapon", "strID_wuqiku"},       {"Label_Star1_Desc", "strID_xiaomiesuoyouguaiwuwenzi"},
};

// Held in a function-local static, so it exists whenever the first caller arrives. There is room
// for one listener, and an empty function means that nobody listens.
std::function<void(const ResultScene&, ResultScene::Stage)>& listener() {
    static std::function<void(const ResultScene&, ResultScene::Stage)> heard;
    return heard;
}

DataCenter* profile() { return DataCenter::getInstance(); }

// Falls back to a default-built record when the hero has none, so callers can read the fields
// without a null check.
const BattleStatistics& heroStatistics() {
    static const BattleStatistics none;
    const BattleStatistics* record = profile()->findHeroBattleStatistics();
    return record != nullptr ? *record : none;
}

}  // namespace

Scene* ResultScene::scene(int outcome) { return sceneWith(create(outcome)); }

// Books the battle through init, so call it once per finished battle: a second call would run
// checkResult again with the same experience and gold.
ResultScene* ResultScene::create(int outcome) {
    auto* layer = new ResultScene(outcome);
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void ResultScene::setListener(std::function<void(const ResultScene&, Stage)> heard) { listener() = std::move(heard); }

// Any mode other than 3 and 5 counts as a level battle, an unset one included, and this picks the
// layout. It has to agree with the switch in prepareByMode, whose default case fills in the level
// widgets.
bool ResultScene::isLevelMode() const {
    int mode = profile()->currMode;
    return mode != kModeSurvive && mode != kModeTD;
}

bool ResultScene::init() {
    const char* layout = isLevelMode() ? "ui/ResultScene2.csb" : "ui/ResultScene.csb";
    if (!initWithLayout(layout)) return false;
    bindButton("Button_Next", [this] { touchNext(); });
    bindButton("Button_Restart", [this] { touchRestart(); });
    bindButton("Button_BackMainMenu", [this] { touchBack(); });
    bindButton("Button_Weapon", [this] { touchWeapon(); });
    setLabel("Button_BackMainMenu", text("strID_fanhui"));
    setLabel("Button_Restart", text("strID_chongwan"));
    setLabel("Button_Next", text("strID_xiayiguan"));
    for (const Caption& caption : kCaptions) setLabel(caption.widget, text(caption.key));

    showBattleTime();
    // Comes after the captions because a lost level relabels Button_Restart, and before
    // advanceProgress, which may hide the Button_Next that is shown here.
    prepareByMode();

    DataCenter* data = profile();
    // The trial slot is emptied whatever the mode and outcome, ahead of saveHeroData below so that
    // the save holds the emptied slot.
    data->getHeroData().armedGuns[DataCenter::kTrialSlot] = 0;
    data->heroChanged = true;
    // Uses up one at most, and none when the player owns none.
    if (data->getOwnItems(kFullscreenItem) >= 1) data->useItem(kFullscreenItem);

    bookResults();
    advanceProgress();

    data->saveHeroData(true);
    data->saveStatisticsData();
    if (StatData* statistics = data->getStatData()) statistics->saveData();

    // Told after the saves, so a listener finds the awards and the profile already written, but
    // before the star animation starts.
    if (listener()) listener()(*this, Stage::Written);
    if (data->currMode == kModeCampaign && outcome == 1) {
        startStarAnimation();
    } else {
        buttonsShown = true;
    }
    return true;
}

void ResultScene::showBattleTime() {
    // Drops the fraction and splits the rest: 125.9 seconds become 125 and show as 02:05.
    int seconds = static_cast<int>(profile()->battleTime);
    char time[64];
    std::snprintf(time, sizeof time, "%s %02d:%02d", text("strID_benguanhaoshi").c_str(), seconds / 60, seconds % 60);
    setLabel("Label_Time", time);
}

void ResultScene::prepareByMode() {
    AudioPlayer* audio = AudioPlayer::getInstance();
    switch (profile()->currMode) {
        // Modes 3 and 5 don't look at the outcome: win.mp3 plays either way, and there is no next
        // level to offer.
        case kModeSurvive:
            setShownAndEnabled(findWidget("Button_Next"), false);
            setShownAndEnabled(findWidget("Button_Restart"), true);
            audio->playBackgroundMusic("audio/win.mp3", false);
            return;
        case kModeTD:
            setShownAndEnabled(findWidget("Button_Next"), false);
            setShownAndEnabled(findWidget("Button_Restart"), false);
            audio->playBackgroundMusic("audio/win.mp3", false);
            return;
        default: prepareLevelResult(); return;
    }
}

void ResultScene::prepareLevelResult() {
    // Sets the starting pose for showStars: big stars hidden at three times their size, marks
    // shrunk to nothing. Widgets that the layout lacks are skipped.
    for (const char* name : kBigStars) {
        if (Widget* star = findWidget(name)) {
            star->setVisible(false);
            star->setScale(kStarScaleStart);
        }
    }
    for (const char* name : kStarMarks) {
        if (Widget* mark = findWidget(name)) mark->setScale(0);
    }
    DataCenter* data = profile();
    const LevelData& level = data->getLevelData(data->currSeason, data->currLevel);
    // The goal is a share of full health, shown as a percentage: 0.5 fills in 50.
    setLabel("Label_Star2_Desc", TextFormatter::fill(text("strID_starDesc_2"), static_cast<int>(level.star2Health * 100)));
    setLabel("Label_Star3_Desc", TextFormatter::fill(text("strID_starDesc_3"), static_cast<int>(level.star3Time)));

    bool won = outcome == 1;
    if (Widget* title = findWidget("Settle_Title_Txt")) title->setVisible(won);
    if (Widget* title = findWidget("Settle_Title_Txt_0")) title->setVisible(!won);
    setShownAndEnabled(findWidget("Button_Next"), won);
    setShownAndEnabled(findWidget("Button_Restart"), !won);
    AudioPlayer::getInstance()->playEffect(won ? "audio/win.mp3" : "audio/lose.mp3");
    if (!won) {
        setLabel("Button_Restart", text("strID_zaicitiaozhan"));
        setLabel("Label_Piece", "0");
        return;
    }
    awardGunPieces();
    awardStars();
}

void ResultScene::awardGunPieces() {
    DataCenter* data = profile();
    const LevelData& level = data->getLevelData(data->currSeason, data->currLevel);
    int levelIndex = LevelData::keyOf(data->currSeason, data->currLevel) - 1;
    UserFirstEnterData* firstClears = data->getUserFirstEnterData();
    // True when this level has no clear on record yet. Without the record the win counts as a
    // later clear, so the guaranteed pieces are not handed out again and again.
    bool firstClear = firstClears != nullptr && !firstClears->getCurGateIsFirstPass(levelIndex);
    int gunId = firstClear ? level.fragmentMustFallId0 : level.fragmentSelectFallId;
    int pieces = level.fragmentMustFallNum0;
    if (!firstClear) {
        // A later clear gives its pieces by the level's chance; the player gets what the label shows.
        pieces = RandFloat() < level.fragmentSelectFallRand ? level.fragmentSelectFallNum : 0;
    }
    setLabel("Label_Piece", TextFormatter::fill("%d", pieces));
    // A gun without an entry in the table keeps the picture the layout came with.
    auto picture = std::find_if(std::begin(kPiecePictures), std::end(kPiecePictures),
                                [gunId](const PiecePicture& entry) { return entry.gunId == gunId; });
    if (auto* image = dynamic_cast<ImageView*>(findWidget("Image_Piece")); image && picture != std::end(kPiecePictures))
        image->loadTexture(picture->image);
    if (UserData* saves = data->getUserData(); saves != nullptr && pieces > 0) saves->addGunPiece(gunId, pieces);
    // Marked only after the flag was read above, or this very win would count as a later clear.
    // firstClear implies that firstClears is not null.
    if (firstClear) firstClears->setCurGateFirstPass(levelIndex);
    awards.firstClear = firstClear;
}

void ResultScene::awardStars() {
    DataCenter* data = profile();
    const LevelData& level = data->getLevelData(data->currSeason, data->currLevel);
    // Winning alone is worth one star; the health and time goals add one each, independently of
    // one another.
    starCount = 1;
    earnedStarSlots.push_back(findWidget(kStarMarks[0]));
    float hpRate = heroStatistics().hpRate;
    // A hero never hurt has no rate on record: the full health it kept.
    if (hpRate <= 0) hpRate = 1;
    if (hpRate >= level.star2Health) {
        ++starCount;
        earnedStarSlots.push_back(findWidget(kStarMarks[1]));
    }
    // Whole seconds are compared, so the goal is met through the last second: 90.8 against a limit
    // of 90 counts as 90 and earns the star.
    if (static_cast<int>(data->battleTime) <= level.star3Time) {
        ++starCount;
        earnedStarSlots.push_back(findWidget(kStarMarks[2]));
    }
    // A mark missing from the layout was pushed as nullptr. It goes out here because showStars
    // uses the slots unchecked; starCount still counts the star.
    earnedStarSlots.erase(std::remove(earnedStarSlots.begin(), earnedStarSlots.end(), nullptr), earnedStarSlots.end());
    if (UserData* saves = data->getUserData()) {
        // Stars are filed under the key itself, whereas the first-clear record uses the key minus
        // one.
        saves->setLevelStar(LevelData::keyOf(data->currSeason, data->currLevel), starCount);
        saves->saveData();
    }
    awards.stars = starCount;
}

void ResultScene::bookResults() {
    DataCenter* data = profile();
    const BattleStatistics& statistics = heroStatistics();
    // The sum is cut to a whole number once, at the end: 40 experience with a score of 1250 gives
    // 40 + 2.5, booked and shown as 42.
    int exp = static_cast<int>(statistics.exp + statistics.score * kScoreExpShare);
    data->checkResult(exp, statistics.gold);
    data->getHeroData().restoreClips();
    setLabel("Label_Kills", TextFormatter::fill("%d", statistics.kills));
    setLabel("Label_Score", TextFormatter::fill("%d", static_cast<int>(statistics.score)));
    setLabel("Label_Gold", TextFormatter::fill("%d", statistics.gold));
    setLabel("Label_Exp", TextFormatter::fill("%d", exp));
}

void ResultScene::advanceProgress() {
    DataCenter* data = profile();
    int mode = data->currMode;
    if (mode == kModeSurvive) {
        bookSurviveScore(static_cast<int>(heroStatistics().score));
        return;
    }
    // Progress, play time and the level events belong to modes 1 and 2 only.
    if (mode != kModeCampaign && mode != kModeExpert) return;
    int season = data->currSeason;
    int level = data->currLevel;
    if (outcome != 1) {
        UmengHelper::failLevel(season, level);
        return;
    }
    if (StatData* statistics = data->getStatData()) statistics->updateLevelPlayTime(season, level, data->battleTime);
    UmengHelper::finishLevel(season, level);
    // The last level of a season leads to level 1 of the next. After season 6 that would be season
    // 7, beyond kLastSeason, so there is no next level and no progress to store.
    int nextSeason = level < LevelData::kLevelsPerSeason ? season : season + 1;
    int nextLevel = level < LevelData::kLevelsPerSeason ? level + 1 : 1;
    hasNextLevel = nextSeason <= kLastSeason;
    if (!hasNextLevel) {
        setShownAndEnabled(findWidget("Button_Next"), false);
        return;
    }
    const HeroData& hero = data->getHeroData();
    int progressSeason = mode == kModeExpert ? hero.expertSeason : hero.season;
    int progressLevel = mode == kModeExpert ? hero.expertLevel : hero.level;
    // Replaying an old level must not pull progress back. With progress at season 3 level 5, a
    // next level of 3-3 changes nothing, while 4-1 moves it on. Seasons are compared first, levels
    // only within the same season.
    bool beyond = nextSeason > progressSeason || (nextSeason == progressSeason && nextLevel > progressLevel);
    if (!beyond) return;
    if (mode == kModeExpert) {
        data->updateExpertProgress(nextSeason, nextLevel);
    } else {
        data->updateProgress(nextSeason, nextLevel);
    }
}

void ResultScene::bookSurviveScore(int score) {
    // The counters below are raised without waiting for the upload, so they hold the score even
    // when the request fails.
    SurviveScoreUpload::send(score);
    DailyCycle& daily = profile()->getDailyCycle();
    daily.raiseCounter(DailyCycle::Counter::TodayToplistScore, score);
    daily.raiseCounter(DailyCycle::Counter::TotalToplistScore, score);
}

void ResultScene::startStarAnimation() {
    // Hidden until showNextGateOpen, so the player can't leave before the stars are through.
    for (const char* name : {"Button_Next", "Button_BackMainMenu", "Button_Weapon"})
        setShownAndEnabled(findWidget(name), false);
    // The second wait grows with the stars so that it outlasts them. With three, the marks finish
    // 1.25 seconds after showStars begins and the buttons return after 1.9.
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { showStars(); }),
                               DelayTime::create(1.0f + starCount * 0.3f), CallFunc::create([this] { showNextGateOpen(); })));
}

void ResultScene::showStars() {
    float lastDelay = 0;
    for (int i = 1; i <= starCount; ++i) {
        Widget* star = findWidget(kBigStars[i - 1]);
        // Set before the null check, so a missing star leaves a gap but doesn't shift the timing.
        // Three stars start at 0.3, 0.6 and 0.9 seconds.
        lastDelay = 0.3f * i;
        if (star == nullptr) continue;
        star->runAction(Sequence::create(DelayTime::create(lastDelay), Show::create(), CallFunc::create([] {
                                             AudioPlayer::getInstance()->playEffect("audio/Star.mp3");
                                         }),
                                         ScaleTo::create(0.2f, 1.0f)));
    }
    // All marks grow together, 0.1 seconds after the last big star has started: at 1.0 for three
    // stars, at 0.4 for one.
    for (Widget* mark : earnedStarSlots) {
        mark->runAction(Sequence::create(DelayTime::create(lastDelay + 0.1f),
                                         EaseElasticOut::create(ScaleTo::create(0.25f, 1.0f), 0.45f)));
    }
}

void ResultScene::showNextGateOpen() {
    // advanceProgress has decided hasNextLevel during init, so the win that ends the last season
    // gets its other buttons back but not this one.
    setShownAndEnabled(findWidget("Button_Next"), hasNextLevel);
    setShownAndEnabled(findWidget("Button_BackMainMenu"), true);
    setShownAndEnabled(findWidget("Button_Weapon"), true);
    buttonsShown = true;
    settleWhenReady();
}

void ResultScene::settleWhenReady() {
    // Called from both the transition and the star animation; whichever comes second passes.
    // settled is set before the listener runs, so the report goes out once even if this is reached
    // again.
    if (settled || !entered || !buttonsShown) return;
    settled = true;
    if (listener()) listener()(*this, Stage::Settled);
}

void ResultScene::onEnterTransitionDidFinish() {
    MenuLayer::onEnterTransitionDidFinish();
    DataCenter* data = profile();
    if (data->getReliveFreeWatch()) {
        // Cleared before the ad is asked for, so one request shows it once.
        data->setReliveFreeWatch(false);
        AndroidInterface::getInstance()->showReliveAd();
    }
    entered = true;
    settleWhenReady();
}

void ResultScene::onExit() {
    profile()->saveHeroData(true);
    AudioPlayer::getInstance()->playBackgroundMusic("audio/background_menu.mp3", true);
    MenuLayer::onExit();
}

// A way that leads nowhere yet leaves its button usable.
bool ResultScene::takeButton(const char* name) {
    // A disabled button counts as already taken, which makes a second quick tap do nothing. The
    // caller has to enable it again if it ends up staying on this screen.
    Button* button = findButton(name);
    if (button == nullptr || !button->isEnabled()) return false;
    button->setEnabled(false);
    return true;
}

void ResultScene::touchNext() {
    if (!takeButton("Button_Next")) return;
    DataCenter* data = profile();
    // Past the last level of a season the player goes to the level select and currLevel stays as
    // it is; otherwise it is raised before the ready screen is created.
    if (data->currLevel == LevelData::kLevelsPerSeason) {
        replaceWith(LevelScene::scene());
        return;
    }
    data->currLevel += 1;
    replaceWith(ReadyScene::scene());
}

void ResultScene::touchRestart() {
    if (!takeButton("Button_Restart")) return;
    if (profile()->currMode == kModeTD) return;
    replaceWith(ReadyScene::scene());
}

void ResultScene::touchBack() {
    if (!takeButton("Button_BackMainMenu")) return;
    // takeButton has just found this button, so the lookup needs no null check.
    if (!backFromBattle(profile()->currMode)) findButton("Button_BackMainMenu")->setEnabled(true);
}

void ResultScene::touchWeapon() {
    if (!takeButton("Button_Weapon")) return;
    if (!SceneRoutes::push("WeaponScene")) findButton("Button_Weapon")->setEnabled(true);
}
