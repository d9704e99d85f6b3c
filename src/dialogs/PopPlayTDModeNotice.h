#pragma once

#include "dialogs/PopDialog.h"

// Before a Gold Rush battle ("ui/PlayNotice.csb"): what the mode is and what this attempt costs.
// The day's first attempt is free; later ones cost diamonds, and without enough the player stays.
class PopPlayTDModeNotice : public PopDialog {
public:
    static constexpr const char* kReadyScene = "ReadyScene";

    static PopPlayTDModeNotice* create();

    void touchGoCallback();

private:
    PopPlayTDModeNotice() = default;
    bool init() override;
    bool playedToday() const;
};
