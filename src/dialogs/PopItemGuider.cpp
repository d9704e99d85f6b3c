/*
 * Shows one of two guide layouts and, once closed, tells the handler which page it was.
 */
#include "dialogs/PopItemGuider.h"

#include "battle/PopItemGuiderHandler.h"

PopItemGuider* PopItemGuider::create(int page) {
    auto* dialog = new PopItemGuider(page);
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool PopItemGuider::init() {
    if (!initWithLayout(page == 0 ? "ui/HelpUI.csb" : "ui/HelpUI_02.csb")) return false;
    bindWidget(findWidget("Iknow_Btn"), [this] { touchCloseCallback(); });
    return true;
}

void PopItemGuider::touchCloseCallback() {
    // Handler and page are copied first, because the dialog may not outlive close() and its
    // members would go with it.
    PopItemGuiderHandler* told = handler;
    int closedPage = page;
    close();
    if (told != nullptr) told->onCloseItemGuiderPop(closedPage);
}
