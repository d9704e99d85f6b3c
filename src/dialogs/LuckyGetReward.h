#pragma once

#include "dialogs/PopDialog.h"

// Hears the buttons of the lucky draw's result: leave it, or draw again once or five times.
class LuckyGetRewardHandler {
public:
    virtual ~LuckyGetRewardHandler() = default;
    virtual void onLuckyRewardBack() = 0;
    virtual void onLuckyRewardAgain(int draws) = 0;
};

// What a series of lucky draws won ("ui/LuckdrawUI_Reward.csb"): the prizes in a row, and the
// button to draw the same series again.
class LuckyGetReward : public PopDialog {
public:
    static constexpr int kTag = 888;
    static constexpr int kMaskOpacity = 120;
    static constexpr const char* kLayout = "ui/LuckdrawUI_Reward.csb";

    static LuckyGetReward* create(LuckyGetRewardHandler* handler);

    // Where the prize pictures go.
    Node* getPrizeNode() const;
    // Offers the single or the five-draw series again, after a series of that many draws.
    void offerAgain(int draws);

private:
    explicit LuckyGetReward(LuckyGetRewardHandler* handler)
        : PopDialog(kFramePriority, true, kMaskOpacity), handler(handler) {}
    bool init() override;

    LuckyGetRewardHandler* handler;
};
