/*
 * Runs the settings and pause dialog. A table of three switches drives the middle part: each entry
 * names its two buttons and holds the functions that read and store its value, so init, showSwitch
 * and touchSwitchesCallback treat them alike. The control pages are a chain: openControlsPage
 * shows one with this dialog as its handler, and its closing comes back through onCloseHelperPop,
 * which opens the next.
 */
#include "dialogs/PopSetting.h"

#include "profile/DataCenter.h"
#include "data/ReadString.h"
#include "data/TextFormatter.h"
#include "dialogs/PopHelper.h"
#include "battle/PopSettingHandler.h"
#include "engine/Button.h"
#include "engine/VisibleRect.h"

namespace {

constexpr int kControlsTag = 1014;
constexpr int kControlsZOrder = 1000;

DataCenter* profile() { return DataCenter::getInstance(); }

}  // namespace

PopSetting* PopSetting::create(ShowPosition position) {
    auto* dialog = new PopSetting(position);
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool PopSetting::init() {
    // The order is fixed: the loop near the end of init picks entries by index, 0 for music, 1 for
    // effects and 2 for vibration. The lambdas capture nothing, as they must to fit the plain
    // function pointers of SwitchPair.
    switches = {{
        {"Button_Sound_On", "Button_Sound_Off", "strID_beijinyinyue",
         [] { return profile()->isBackgroundMusicEnabled(); },
         [](bool enabled) { profile()->setBackgroundMusicEnabled(enabled); }},
        {"Button_Effect_On", "Button_Effect_Off", "strID_yinxiao", [] { return profile()->isEffectEnabled(); },
         [](bool enabled) { profile()->setEffectEnabled(enabled); }},
        {"Button_Vibrate_On", "Button_Vibrate_Off", "strID_zhendong", [] { return profile()->isVibrate(); },
         [](bool enabled) { profile()->setVibrate(enabled); }},
    }};
    if (!initWithLayout("ui/SettingPop.csb")) return false;

    Button* closeButton = bindButton("Button_Close", [this] { touchCloseCallback(); });
    Button* resumeButton = bindButton("Button_Resume", [this] { touchResumeCallback(); });
    Button* exitButton = bindButton("Button_Exit", [this] { touchExitCallback(); });
    bindButton("Button_Help", [this] { touchHelpCallback(); });
    bool inBattle = showPosition == InBattle;
    if (inBattle) addBackKey(KeyCode::P);  // P opened the pause, P closes it
    // Resume and exit belong to a battle, close to the other places; those that do not fit are
    // hidden and lose touch.
    for (Button* button : {resumeButton, exitButton}) {
        if (button == nullptr) continue;
        button->setVisible(inBattle);
        button->setTouchEnabled(inBattle);
    }
    if (closeButton != nullptr) {
        closeButton->setVisible(!inBattle);
        closeButton->setTouchEnabled(!inBattle);
    }

    for (SwitchPair& pair : switches) pair.on = findButton(pair.onName);
    for (SwitchPair& pair : switches) pair.off = findButton(pair.offName);
    for (SwitchPair& pair : switches) {
        for (Button* button : {pair.on, pair.off}) {
            if (button == nullptr) continue;
            button->addTouchEventListener([this, button](Ref*, Widget::TouchEventType type) {
                // Acts only when the finger is lifted on the button, not on press or move.
                if (type == Widget::TouchEventType::Ended) touchSwitchesCallback(button);
            });
            // A button's title names the state it stands for, not what a tap would do: the visible
            // "on" button says that the switch is on.
            const char* stateKey = button == pair.on ? "strID_kai" : "strID_guan";
            button->setTitleText(
                TextFormatter::fill("%s:%s", ReadString::text(pair.labelKey), ReadString::text(stateKey)));
        }
    }
    // Effects first, then music, then vibration.
    for (size_t index : {1u, 0u, 2u}) showSwitch(switches[index], switches[index].read());
    return true;
}

// Shows the button of the current state and disables the other, so one tap can only reverse the
// setting.
void PopSetting::showSwitch(SwitchPair& pair, bool enabled) {
    if (pair.on != nullptr) {
        pair.on->setVisible(enabled);
        pair.on->setEnabled(enabled);
    }
    if (pair.off != nullptr) {
        pair.off->setVisible(!enabled);
        pair.off->setEnabled(!enabled);
    }
}

void PopSetting::touchSwitchesCallback(Button* touched) {
    playClick();
    for (SwitchPair& pair : switches) {
        // The null test matters because a button missing from the layout is null in its pair and
        // would match a null argument.
        if (touched == nullptr || (touched != pair.on && touched != pair.off)) continue;
        // Tapping the visible "off" button turns the switch on, and the other way round. With
        // music on, a tap on its "on" button gives false: the "off" button appears and false is
        // stored.
        bool nowOn = touched == pair.off;
        showSwitch(pair, nowOn);
        pair.store(nowOn);
        return;
    }
}

// Here and in touchExitCallback the handler is told while the dialog is still open; false means
// resume, true means quit.
void PopSetting::touchResumeCallback() {
    if (handler != nullptr) handler->onCloseSettingPop(false);
    close();
}

void PopSetting::touchExitCallback() {
    if (handler != nullptr) handler->onCloseSettingPop(true);
    close();
}

void PopSetting::touchCloseCallback() { close(); }

void PopSetting::touchHelpCallback() { openControlsPage(0); }

void PopSetting::onCloseHelperPop(int page) {
    // Closing page 0 opens page 1, and so on to page 3, where 3 + 1 is no longer below 4. Skipping
    // reports page 3 at once, which ends the chain the same way.
    if (page + 1 < PopHelper::kPages) openControlsPage(page + 1);
}

void PopSetting::openControlsPage(int page) {
    // The page is added beside this dialog, not inside it, so without a parent nothing opens.
    Node* parent = getParent();
    PopHelper* help = parent != nullptr ? PopHelper::create(page) : nullptr;
    if (help == nullptr) return;
    // The page keeps a plain pointer to this dialog, which must still exist when the page closes.
    help->setHandler(this);
    PopDialog::show(parent, help, VisibleRect::center() - Vec2(400, 240), kControlsTag, kControlsZOrder);
}
