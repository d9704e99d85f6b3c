/*
 * Lets the player give up or take the free relive, and passes the choice to the handler. init
 * decides once, as the dialog is built, whether the free button is offered; an advertisement that
 * becomes ready later does not bring it up. Both callbacks copy the handler, close, then report.
 */
#include "dialogs/PopRelive.h"

#include "profile/DataCenter.h"
#include "battle/PopReliveHandler.h"
#include "engine/Button.h"
#include "startup/AndroidInterface.h"

PopRelive* PopRelive::create() {
    auto* dialog = new PopRelive();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool PopRelive::init() {
    if (!initWithLayout("ui/RelivePop.csb")) return false;
    bindButton("Button_No", [this] { touchCancelCallback(); });
    Button* freeButton = findButton("Button_Free");
    if (freeButton != nullptr) {
        // Hidden first and shown again only if both conditions hold; otherwise it also loses touch
        // and stays unbound.
        freeButton->setVisible(false);
        bool offered = AndroidInterface::getInstance()->isReliveAdReady() &&
                       !DataCenter::getInstance()->getReliveFreeWatch();
        if (offered) {
            freeButton->setVisible(true);
            bindWidget(freeButton, [this] { touchReliveFreeCallback(); });
        } else {
            freeButton->setTouchEnabled(false);
        }
    }
    return true;
}

// The dialog goes before its handler hears of the choice.
void PopRelive::touchCancelCallback() {
    PopReliveHandler* told = handler;
    close();
    if (told != nullptr) told->onRelivePopCallback(PopReliveHandler::GiveUp);
}

void PopRelive::touchReliveFreeCallback() {
    // Set before the handler hears of it. While it stays set, init of a later PopRelive leaves the
    // free button out.
    DataCenter::getInstance()->setReliveFreeWatch(true);
    PopReliveHandler* told = handler;
    close();
    if (told != nullptr) told->onRelivePopCallback(PopReliveHandler::ReliveFree);
}
