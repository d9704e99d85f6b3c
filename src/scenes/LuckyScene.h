#pragma once

#include <vector>

#include "dialogs/LuckyGetReward.h"
#include "scenes/MenuLayer.h"

class Button;
class Scene;

// The lucky draw: ten prize slots lit one after another until the wheel stops on the prize drawn
// from the fall table. The first draw of a day is free, then 25 diamonds a draw or 100 for five, at
// most 50 a day; the prizes are paid at once and a series ends with its result dialog.
class LuckyScene : public MenuLayer, public LuckyGetRewardHandler {
public:
    static constexpr int kSlotCount = 10;
    static constexpr int kDrawsPerDay = 50;
    static constexpr int kSingleCost = 25;
    static constexpr int kSeriesCost = 100;
    static constexpr int kSeriesDraws = 5;
    static constexpr float kStepSeconds = 0.02f;
    static constexpr const char* kLayout = "ui/LuckdrawUI.csb";

    static Scene* scene();
    static LuckyScene* create();

    void touchFreeCallback();
    // One draw (draws 1) or a series of five, paid with diamonds.
    void touchDrawCallback(int draws);
    void touchBackCallback();
    void onLuckyRewardBack() override { touchBackCallback(); }
    void onLuckyRewardAgain(int draws) override { touchDrawCallback(draws); }

    int remainingDraws() const;
    bool isRolling() const { return rolling; }
    int getCurrentSlot() const { return currentSlot; }
    int getDrawnItem() const { return drawnItem; }
    const std::vector<int>& getSeriesPrizes() const { return seriesPrizes; }
    // The fall-table row the next draw uses.
    static int nextFallRow();

    void onEnter() override;

private:
    LuckyScene() = default;
    bool init() override;
    void updateLabels();
    void refreshSlotPictures();
    void lightSlot(int slot, bool lit);
    void startSeries(int draws);
    void startDraw();
    void stepWheel(float dt);
    void endDraw();
    void showSeriesResult();
    // The prize pictures of the series laid out in a row on parent.
    void addPrizePictures(Node* parent) const;
    // False when the result dialog was not open.
    bool closeRewardDialog();

    std::vector<Button*> slotButtons;
    int currentSlot = 0;
    bool rolling = false;
    int rollsLeft = 0;
    int drawnItem = 0;
    int stepsLeft = 0;
    std::vector<int> seriesPrizes;
    Widget* diamondLabel = nullptr;
    Widget* goldLabel = nullptr;
    Widget* timesLabel = nullptr;
    Widget* drawPanel = nullptr;
    Widget* prizePanel = nullptr;
    Button* oneButton = nullptr;
    Button* freeButton = nullptr;
    Button* fiveButton = nullptr;
};
