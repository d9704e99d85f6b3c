#pragma once

#include "dialogs/PopDialog.h"

class PopHelperHandler;

// One of the four help pages of the first battle: no mask, ahead of the other dialogs; its
// "Iknow_Btn" closes it, its "Button_Skip" (also the back key) closes it as if it were the last page.
class PopHelper : public PopDialog {
public:
    static constexpr int kFramePriority = PopDialog::kFramePriority - 2;
    static constexpr int kPages = 4;

    static PopHelper* create(int page);

    void setHandler(PopHelperHandler* value) { handler = value; }
    PopHelperHandler* getHandler() const { return handler; }
    int getPage() const { return page; }

private:
    explicit PopHelper(int page) : PopDialog(kFramePriority, false), page(page) {}
    bool init() override;
    void touchCloseCallback();
    void touchSkipCallback();
    void closeAs(int closedPage);

    int page;
    PopHelperHandler* handler = nullptr;
};
