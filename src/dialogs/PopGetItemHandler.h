#pragma once

// Told when the got-item dialog is closed with its OK button.
class PopGetItemHandler {
public:
    virtual ~PopGetItemHandler() = default;
    virtual void onCloseGetItemPop() = 0;
};
