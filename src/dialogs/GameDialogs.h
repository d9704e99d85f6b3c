#pragma once

#include "battle/BattleDialogs.h"

// The battle's dialogs: pause and settings, relive, trial gun, item guide and help pages.
class GameDialogs : public BattleDialogs {
public:
    // Makes these the dialogs every battle opens.
    static void install();

    Node* createPause(PopSettingHandler* handler) override;
    Node* createRelive(PopReliveHandler* handler) override;
    Node* createTempUse(int kind, PopTempUseHandler* handler) override;
    Node* createItemGuide(int page, PopItemGuiderHandler* handler) override;
    Node* createHelper(int page, PopHelperHandler* handler) override;
};
