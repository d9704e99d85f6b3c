#pragma once

#include <string>
#include <vector>

#include "scenes/MenuLayer.h"

class Scene;

// The screen between choosing a battle and fighting it: the level's title and star goals, gold
// and diamonds, a tip every few seconds, and the battle items to buy before starting.
class ReadyScene : public MenuLayer {
public:
    static constexpr int kTipCount = 9;
    static constexpr float kTipSeconds = 3.0f;
    static constexpr int kGrenade = 1;
    static constexpr int kMedicalKit = 3;
    static constexpr int kFullscreen = 4;

    static Scene* scene();
    static ReadyScene* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void keyBackClicked() override {}

    void updateGold();
    void updateFullscreenState();
    // Buys one of the item; true when it was paid for.
    bool touchBuy(int itemId);
    void touchStart();
    void touchBack();

    const std::vector<std::string>& getTips() const { return tips; }

private:
    ReadyScene() = default;

    void setFixedTexts();
    void showStarGoals();
    void startTips();
    void setChildLabel(const std::string& parent, const std::string& child, const std::string& value);

    std::vector<std::string> tips;
};
