/*
 * Builds one help page from its own layout and reports its closing; both buttons end in closeAs
 * and differ only in the page number they pass.
 */
#include "dialogs/PopHelper.h"

#include <string>

#include "battle/PopHelperHandler.h"

PopHelper* PopHelper::create(int page) {
    auto* dialog = new PopHelper(page);
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool PopHelper::init() {
    // The valid pages 0 to 3 load "HelpUI_Page01" to "HelpUI_Page04"; for any other number create
    // returns null.
    if (page < 0 || page >= kPages) return false;
    if (!initWithLayout("ui/HelpUI_Page0" + std::to_string(page + 1) + ".csb")) return false;
    bindWidget(findWidget("Iknow_Btn"), [this] { touchCloseCallback(); });
    bindButton("Button_Skip", [this] { touchSkipCallback(); });
    return true;
}

void PopHelper::touchCloseCallback() { closeAs(page); }

void PopHelper::touchSkipCallback() { closeAs(kPages - 1); }

void PopHelper::closeAs(int closedPage) {
    // Read before close(), so no member is needed after it.
    PopHelperHandler* told = handler;
    close();
    if (told != nullptr) told->onCloseHelperPop(closedPage);
}
