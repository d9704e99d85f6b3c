/*
 * Supplies the concrete pop-ups that a battle asks for through the BattleDialogs interface. After
 * install hands over an instance, a create method passes its page, kind or mode to made, which
 * builds the dialog and connects it to the caller's handler.
 */
#include "dialogs/GameDialogs.h"

#include "dialogs/PopHelper.h"
#include "dialogs/PopItemGuider.h"
#include "dialogs/PopRelive.h"
#include "dialogs/PopSetting.h"
#include "dialogs/PopTempUse.h"

namespace {

// The dialog made by create, told to report to handler.
template <class Dialog, class Handler, class... Arguments>
Node* made(Handler* handler, Arguments... arguments) {
    Dialog* dialog = Dialog::create(arguments...);
    // The handler arrives after create has run, so a dialog's init cannot use it. A failed create
    // is passed on as nullptr.
    if (dialog != nullptr) dialog->setHandler(handler);
    return dialog;
}

}  // namespace

void GameDialogs::install() { BattleDialogs::install(std::make_unique<GameDialogs>()); }

Node* GameDialogs::createPause(PopSettingHandler* handler) { return made<PopSetting>(handler, PopSetting::InBattle); }

Node* GameDialogs::createRelive(PopReliveHandler* handler) { return made<PopRelive>(handler); }

Node* GameDialogs::createTempUse(int kind, PopTempUseHandler* handler) { return made<PopTempUse>(handler, kind); }

Node* GameDialogs::createItemGuide(int page, PopItemGuiderHandler* handler) {
    return made<PopItemGuider>(handler, page);
}

Node* GameDialogs::createHelper(int page, PopHelperHandler* handler) { return made<PopHelper>(handler, page); }
