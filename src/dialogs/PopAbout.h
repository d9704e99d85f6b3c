#pragma once

#include "dialogs/PopDialog.h"

// The game's name, the feedback contacts and the player's id ("ui/AboutPop.csb").
class PopAbout : public PopDialog {
public:
    static PopAbout* create();

private:
    PopAbout() = default;
    bool init() override;
};
