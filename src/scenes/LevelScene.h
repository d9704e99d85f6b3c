#pragma once

#include <map>

#include "dialogs/PopStarRewardHandler.h"
#include "scenes/MenuLayer.h"

class Button;
class LoadingBar;
class Scene;
class Widget;

// The level select of campaign (mode 1) and expert (mode 2) battles: six seasons of eight levels,
// open up to the mode's progress, each level with the stars won on it, and each season's three
// star gifts at 8, 16 and 24 stars. Choosing a level stores it and opens the preparation.
class LevelScene : public MenuLayer, public PopStarRewardHandler {
public:
    static constexpr int kSeasons = 6;
    static constexpr int kLevels = 8;
    static constexpr int kSeasonTagBase = 100;
    static constexpr int kLevelTagBase = 1000;
    static constexpr int kStarRewardTag = 1012;
    // Takes every touch the widgets leave.
    static constexpr int kTouchPriority = kWidgetTouchPriority + 1;

    // How a star gift looks.
    enum class GiftLook { Locked, Claimable, Claimed };

    static Scene* scene();
    static LevelScene* create();

    bool init() override;
    bool onTouchBegan(Touch*) override { return true; }
    void keyBackClicked() override {}

    // Redraws the level buttons, their stars, the title and the gifts for a season with that
    // many levels open.
    void updateSeasonDetail(int season, int openLevels);
    void OnCloseStarRewardPop() override;

    void touchSeason(int season);
    void touchLevel(int level);
    void touchGift(int stars);
    void touchBack();

    Button* getSeasonButton(int season) const { return seasonButtons.at(season); }
    Button* getLevelButton(int level) const { return levelButtons.at(level); }
    bool isLocked(int tag) const;
    GiftLook getGiftLook(int index) const { return giftLooks[index]; }

private:
    LevelScene() = default;

    // The furthest (season, level) open in the current mode.
    static void progress(int& season, int& level);
    static int openLevelsOf(int season);
    void selectSeasonButton(int season);
    void showGift(int index, GiftLook look);

    std::map<int, Button*> seasonButtons;
    std::map<int, Button*> levelButtons;
    std::map<int, Widget*> locks;  // button tag -> lock image
    LoadingBar* giftBar = nullptr;
    Button* gifts[3] = {};
    Widget* giftOpened[3] = {};
    Widget* halos[3] = {};
    GiftLook giftLooks[3] = {GiftLook::Locked, GiftLook::Locked, GiftLook::Locked};
};
