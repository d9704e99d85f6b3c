#pragma once

#include "dialogs/PopDialog.h"

class PopItemGuiderHandler;

// A page of the item guide (page 0 the battle items, any other the starter gun); "Iknow_Btn" closes it.
class PopItemGuider : public PopDialog {
public:
    static PopItemGuider* create(int page);

    void setHandler(PopItemGuiderHandler* value) { handler = value; }
    PopItemGuiderHandler* getHandler() const { return handler; }
    int getPage() const { return page; }

private:
    explicit PopItemGuider(int page) : page(page) {}
    bool init() override;
    void touchCloseCallback();

    int page;
    PopItemGuiderHandler* handler = nullptr;
};
