#pragma once

// Told when a help page is closed.
class PopHelperHandler {
public:
    virtual void onCloseHelperPop(int page) = 0;

protected:
    ~PopHelperHandler() = default;
};
