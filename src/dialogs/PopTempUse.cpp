/*
 * Offers a gun to try and reports whether the player took it. The kind picks the panel to show and
 * goes back to the handler with the answer. For the free starter kind, init also gives the rounds
 * and schedules changeButton, which leaves one button in the middle.
 */
#include "dialogs/PopTempUse.h"

#include "profile/DataCenter.h"
#include "data/ReadString.h"
#include "battle/PopTempUseHandler.h"
#include "engine/Button.h"

namespace {

// The panel that shows each kind's offer (all hidden in the layout).
const char* panelOfKind(int kind) {
    // Indexed by kind itself; entry 0 is null because kinds start at 1. A kind outside 1 to 6
    // shows no panel but keeps both buttons.
    static const char* const panels[] = {nullptr,         "Panel_HaoHuaPack", "Panel_ChaoZhiPack", "Panel_Mp5",
                                         "Panel_GatingRocket", "Panel_FireGun", "Panel_IceGunPack"};
    return kind >= 1 && kind <= 6 ? panels[kind] : nullptr;
}

}  // namespace

PopTempUse* PopTempUse::create(int kind) {
    auto* dialog = new PopTempUse(kind);
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool PopTempUse::init() {
    if (!initWithLayout("ui/TempUsePop.csb")) return false;
    bindButton("Button_No", [this] { touchCancelCallback(); });
    Button* yes = bindButton("Button_Yes", [this] { touchAcceptCallback(); });
    if (const char* panelName = panelOfKind(kind)) {
        if (Widget* panel = findWidget(panelName)) panel->setVisible(true);
    }
    if (kind == kFreeStarterKind) {
        // Comes after the layout has loaded, so a failed create gives nothing. It runs for each
        // dialog of this kind that is built, before any answer.
        DataCenter::getInstance()->giveFreeMp5();
        if (yes != nullptr) yes->setTitleText(ReadString::text("strID_mashangzhuangbei"));
        scheduleOnce([this](float dt) { changeButton(dt); }, kButtonChangeDelay, "changeButton");
    }
    return true;
}

void PopTempUse::changeButton(float) {
    if (Button* no = findButton("Button_No")) {
        no->setVisible(false);
        no->setTouchEnabled(false);
    }
    Widget* mask = findWidget("Image_Mask");
    Button* yes = findButton("Button_Yes");
    // Moved only if both widgets are found; otherwise the button keeps its place from the layout.
    if (yes != nullptr && mask != nullptr) yes->setPositionX(mask->getPositionX());
}

void PopTempUse::touchCancelCallback() {
    // Handler and kind are copied because close() may end the dialog, here and in
    // touchAcceptCallback.
    PopTempUseHandler* told = handler;
    int offered = kind;
    close();
    if (told != nullptr) told->onCloseTempUsePop(offered);
}

void PopTempUse::touchAcceptCallback() {
    PopTempUseHandler* told = handler;
    int offered = kind;
    close();
    if (told != nullptr) told->onTryTempUseCallback(offered);
}
