/*
 * Fills the level-select screen from the profile and turns taps into a season change, a reward
 * dialog or another scene. init limits the selected season to the reached ones, binds the buttons
 * and ends with updateSeasonDetail, which runs again when another season is tapped and when the
 * star-reward dialog closes. Buttons, locks and gifts found in the layout are kept in members for
 * these redraws. The selection itself lives in DataCenter's currSeason and currLevel, so it
 * outlasts the layer.
 */
#include "scenes/LevelScene.h"

#include <algorithm>
#include <string>

#include "data/ReadString.h"
#include "dialogs/PopStarReward.h"
#include "engine/Button.h"
#include "engine/LoadingBar.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/VisibleRect.h"
#include "profile/DataCenter.h"
#include "scenes/MainScene.h"
#include "scenes/ReadyScene.h"

namespace {

constexpr const char* kSeasonTitles[LevelScene::kSeasons] = {"strID_diyizhang", "strID_dierzhang", "strID_disanzhang",
                                                             "strID_disizhang", "strID_diwuzhang", "strID_diliuzhang"};
constexpr int kGiftStars[] = {8, 16, 24};
// Eight levels with up to three stars each; the last gift needs them all.
constexpr int kStarsPerSeason = 24;
constexpr float kGiftRestScale = 0.6f;
constexpr float kHaloDegreesPerSecond = 180;
constexpr const char* kStarNames[] = {"star1", "star2", "star3"};

DataCenter* profile() { return DataCenter::getInstance(); }

std::string numbered(const char* format, int number) {
    char name[64];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

}  // namespace

Scene* LevelScene::scene() { return sceneWith(create()); }

// On a failed init the layer's own reference is released and null returned; otherwise autorelease
// leaves it to whoever retains it.
LevelScene* LevelScene::create() {
    auto* layer = new LevelScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Mode 2 reads the expert progress, any other mode the normal one. Clamping keeps the results
// usable as button numbers: a stored season of 0 becomes 1, and one past the last becomes
// kSeasons.
void LevelScene::progress(int& season, int& level) {
    const HeroData& hero = profile()->getHeroData();
    bool expert = profile()->currMode == 2;
    season = std::clamp(expert ? hero.expertSeason : hero.season, 1, kSeasons);
    level = std::clamp(expert ? hero.expertLevel : hero.level, 1, kLevels);
}

// With progress at season 3, level 5, seasons 1 and 2 have all levels open and season 3 has five.
// Seasons beyond the progress are not handled apart; their buttons are disabled.
int LevelScene::openLevelsOf(int season) {
    int progressSeason = 0, progressLevel = 0;
    progress(progressSeason, progressLevel);
    return season < progressSeason ? kLevels : progressLevel;
}

bool LevelScene::init() {
    if (!initWithLayout("ui/LevelScene.csb")) return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    bindButton("Button_Back", [this] { touchBack(); });
    setLabel("Button_Back", text("strID_fanhui"));

    int progressSeason = 0, progressLevel = 0;
    progress(progressSeason, progressLevel);
    DataCenter* data = profile();
    // A season left selected beyond the progress (the other mode's) is not open here.
    data->currSeason = std::clamp(data->currSeason, 1, progressSeason);

    Widget* center = findWidget("Panel_Center");
    for (int i = 1; i <= kSeasons; ++i) {
        // The search falls back to the whole layout when the centre panel is missing.
        auto* button = dynamic_cast<Button*>(seekNodeByName(center ? center : getRoot(), numbered("Button_Season_%d", i)));
        Widget* lock = findWidget(numbered("Image_LockSeason%d", i));
        if (button == nullptr) continue;
        int tag = kSeasonTagBase + i;
        button->setTag(tag);
        button->setTitleText(text(kSeasonTitles[i - 1]));
        bindWidget(button, [this, i] { touchSeason(i); });
        seasonButtons[i] = button;
        // Season and level locks share this map, keyed by button tag, so the two tag ranges must
        // not overlap. The entry may be null if the layout has no such lock.
        locks[tag] = lock;
        bool open = i <= progressSeason;
        button->setEnabled(open);
        if (lock != nullptr) lock->setVisible(!open);
    }
    selectSeasonButton(data->currSeason);

    for (int i = 1; i <= kLevels; ++i) {
        Button* button = findButton(numbered("Button_Level_%d", i));
        if (button == nullptr) continue;
        int tag = kLevelTagBase + i;
        button->setTag(tag);
        bindWidget(button, [this, i] { touchLevel(i); });
        levelButtons[i] = button;
        locks[tag] = findWidget(numbered("Image_LockLevel%d", i));
    }
    setLabel("Label_Title", text(numbered("strID_Level%d", progressSeason) + "_" + std::to_string(progressLevel)));

    giftBar = dynamic_cast<LoadingBar*>(findWidget("ProgressBar_Gift"));
    for (int g = 0; g < 3; ++g) {
        gifts[g] = findButton(numbered("ButtonGift%d", g + 1));
        halos[g] = findWidget(numbered("Shining%d", g + 1));
        if (gifts[g] == nullptr) continue;
        gifts[g]->setTag(kGiftStars[g]);
        // Each gift has a child of this same name, so the search starts at the gift and not at the
        // root.
        giftOpened[g] = seekNodeByName(gifts[g], "Image_Open");
        bindWidget(gifts[g], [this, stars = kGiftStars[g]] { touchGift(stars); });
    }
    // Must come last: it works on the buttons, locks and gifts collected above.
    updateSeasonDetail(data->currSeason, openLevelsOf(data->currSeason));
    return true;
}

void LevelScene::selectSeasonButton(int season) {
    for (auto& [number, button] : seasonButtons) {
        // The selected season is marked by being the one button that is not bright; touchSeason
        // relies on this.
        button->setBright(number != season);
        if (number == season) {
            if (Widget* lock = locks[button->getTag()]) lock->setVisible(false);
        }
    }
}

bool LevelScene::isLocked(int tag) const {
    auto lock = locks.find(tag);
    return lock != locks.end() && lock->second != nullptr && lock->second->isVisible();
}

void LevelScene::updateSeasonDetail(int season, int openLevels) {
    DataCenter* data = profile();
    UserData* saves = data->getUserData();
    for (auto& [i, button] : levelButtons) {
        bool open = i <= openLevels;
        button->setEnabled(open);
        if (Widget* lock = locks[button->getTag()]) lock->setVisible(!open);
        // Selects the newest open level as a side effect, so currLevel equals the number of open
        // levels until a level is tapped.
        if (i == openLevels) data->currLevel = i;
        int stars = saves ? saves->getLevelStar(LevelData::keyOf(season, i)) : 0;
        for (int s = 0; s < 3; ++s) {
            Widget* star = seekNodeByName(button, kStarNames[s]);
            Widget* filled = star ? seekNodeByName(star, "starFg") : nullptr;
            if (filled != nullptr) filled->setVisible(s < stars);
        }
    }
    setLabel("Label_Title", data->getLevelData(season, std::max(1, openLevels)).getName());

    int total = saves ? saves->getTotalStarsBySeason(season) : 0;
    // Truncated to whole percent: 12 of 24 stars gives 50, and 17 gives 70.
    if (giftBar != nullptr) giftBar->setPercent(static_cast<int>(static_cast<float>(total) / kStarsPerSeason * 100));
    for (int g = 0; g < 3; ++g) {
        GiftLook look = GiftLook::Locked;
        // With 16 stars the first two gifts are each claimable or claimed and the third stays
        // locked. Without user data the total is 0 and all three are locked.
        if (total >= kGiftStars[g])
            look = saves && saves->isStarRewardGot(season, kGiftStars[g]) ? GiftLook::Claimed : GiftLook::Claimable;
        showGift(g, look);
    }
}

void LevelScene::showGift(int index, GiftLook look) {
    giftLooks[index] = look;
    Button* gift = gifts[index];
    Widget* halo = halos[index];
    if (halo != nullptr) {
        // The old spin is stopped first, or each redraw would add another rotation to the halo.
        halo->stopAllActions();
        halo->setVisible(look == GiftLook::Claimable);
        if (look == GiftLook::Claimable) halo->runAction(RepeatForever::create(RotateBy::create(1.0f, kHaloDegreesPerSecond)));
    }
    if (giftOpened[index] != nullptr) giftOpened[index]->setVisible(look == GiftLook::Claimed);
    if (gift == nullptr) return;
    gift->stopAllActions();
    if (look == GiftLook::Claimable) {
        ScaleBy* shrink = ScaleBy::create(0.5f, 0.9f);
        // Half a second down to 0.9 of the size and half a second back, repeated until the look
        // changes.
        gift->runAction(RepeatForever::create(Sequence::create(shrink, shrink->reverse())));
    } else {
        // Stopping the pulse can leave the gift at an in-between size, so the resting scale is set
        // again.
        gift->setScale(kGiftRestScale);
    }
    gift->setOpacity(look == GiftLook::Claimed ? 0 : 255);
}

void LevelScene::touchSeason(int season) {
    DataCenter* data = profile();
    // Worked out before currSeason is overwritten, as the comparison would otherwise always hold.
    // A tap on the season already shown then skips the redraw.
    bool selected = data->currSeason == season && !seasonButtons[season]->isBright();
    data->currSeason = season;
    if (selected) return;
    selectSeasonButton(season);
    updateSeasonDetail(season, openLevelsOf(season));
}

void LevelScene::touchLevel(int level) {
    // Stored before the scene is replaced, so the choice is in place when the next scene is built.
    profile()->currLevel = level;
    replaceWith(ReadyScene::scene());
}

void LevelScene::touchGift(int stars) {
    PopStarReward* dialog = PopStarReward::create(stars);
    // If no dialog could be created, the tap has no effect.
    if (dialog == nullptr) return;
    dialog->setHandler(this);
    // The dialog's layout is centred on this offset from its position.
    PopDialog::show(this, dialog, VisibleRect::center() - Vec2(175, 100), kStarRewardTag);
}

void LevelScene::OnCloseStarRewardPop() {
    DataCenter* data = profile();
    // currLevel still holds the open-level count from the last redraw, so the same levels stay
    // open while the gifts are drawn again with their new claimed state.
    updateSeasonDetail(data->currSeason, data->currLevel);
}

void LevelScene::touchBack() { replaceWith(MainScene::scene()); }
