#pragma once

#include "dialogs/PopDialog.h"

class UpdateGoldHandler;

// Today's online-time rewards: the time played today, and five rewards that become claimable as the
// minutes pass; the dialog refreshes itself every second while it is open.
class PopOnline : public PopDialog {
public:
    static constexpr int kTag = 1013;
    static constexpr int kRewards = 5;
    static constexpr const char* kLayout = "ui/RewardUI_Online.csb";

    static PopOnline* create();

    // Shows the online time and each reward's state.
    void UpdateTime(float dt);
    void setHandler(UpdateGoldHandler* value) { handler = value; }
    UpdateGoldHandler* getHandler() const { return handler; }

private:
    PopOnline() = default;
    bool init() override;
    void claim(int id);

    UpdateGoldHandler* handler = nullptr;
};
