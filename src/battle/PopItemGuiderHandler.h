#pragma once

// Told when a page of the item guide is closed.
class PopItemGuiderHandler {
public:
    virtual void onCloseItemGuiderPop(int page) = 0;

protected:
    ~PopItemGuiderHandler() = default;
};
