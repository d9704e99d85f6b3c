#pragma once

#include "dialogs/PopDialog.h"

class UpdateGoldHandler;

// The seven-day sign-in: days already signed carry the stamp, today is lit and, while unclaimed,
// its button pays the day's reward.
class PopDailyReward : public PopDialog {
public:
    static constexpr int kTag = 1008;
    static constexpr const char* kLayout = "ui/DailyReward02.csb";

    static PopDailyReward* create();

    // Kept for the callers that tell the dialog the day; the day comes from the profile.
    void updateDay(int) {}
    void setHandler(UpdateGoldHandler* value) { handler = value; }
    UpdateGoldHandler* getHandler() const { return handler; }

private:
    PopDailyReward() = default;
    bool init() override;
    void showDays();
    void claim();

    UpdateGoldHandler* handler = nullptr;
};
