#pragma once

#include <memory>

class Node;
class PopHelperHandler;
class PopItemGuiderHandler;
class PopReliveHandler;
class PopSettingHandler;
class PopTempUseHandler;

// The dialogs a battle opens. They live in the dialogs layer above the battle, which installs the
// real ones at start-up; each answer is a new dialog (autoreleased) reporting to the handler, or
// nullptr when it cannot be built (or nothing is installed).
class BattleDialogs {
public:
    virtual ~BattleDialogs() = default;

    static void install(std::unique_ptr<BattleDialogs> dialogs);
    // Never null: without an installed set every answer is nullptr.
    static BattleDialogs* get();

    // The pause and settings dialog in its battle position.
    virtual Node* createPause(PopSettingHandler* handler) = 0;
    virtual Node* createRelive(PopReliveHandler* handler) = 0;
    virtual Node* createTempUse(int kind, PopTempUseHandler* handler) = 0;
    virtual Node* createItemGuide(int page, PopItemGuiderHandler* handler) = 0;
    virtual Node* createHelper(int page, PopHelperHandler* handler) = 0;
};
