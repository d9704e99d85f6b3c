#pragma once

#include <array>

#include "battle/PopHelperHandler.h"
#include "dialogs/PopDialog.h"

class Button;
class PopSettingHandler;

// The pause dialog of a battle and the settings dialog elsewhere: the music, sound-effect and
// vibration switches, "resume" / "quit" in a battle or "close" outside one, and "?" for the pages
// that show the controls (the help pages of the first battle), above it.
class PopSetting : public PopDialog, public PopHelperHandler {
public:
    enum ShowPosition {
        OutsideBattle = 0,
        InBattle = 1,
    };

    static PopSetting* create(ShowPosition position);

    void setHandler(PopSettingHandler* value) { handler = value; }
    PopSettingHandler* getHandler() const { return handler; }
    ShowPosition getShowPosition() const { return showPosition; }

    void touchResumeCallback();
    void touchExitCallback();
    void touchCloseCallback();
    void touchHelpCallback();
    void touchSwitchesCallback(Button* touched);
    // The next controls page, until the last is closed (or skipped).
    void onCloseHelperPop(int page) override;

private:
    // One switch: its two buttons (exactly one visible), its label and where it is stored.
    struct SwitchPair {
        const char* onName;
        const char* offName;
        const char* labelKey;
        bool (*read)();
        void (*store)(bool enabled);
        Button* on = nullptr;
        Button* off = nullptr;
    };

    explicit PopSetting(ShowPosition position) : showPosition(position) {}
    bool init() override;
    static void showSwitch(SwitchPair& pair, bool enabled);
    void openControlsPage(int page);

    ShowPosition showPosition;
    PopSettingHandler* handler = nullptr;
    // Music, sound effects, vibration: the order the touched button is looked for in.
    std::array<SwitchPair, 3> switches;
};
