#pragma once

// Told what the player chose in the relive dialog.
class PopReliveHandler {
public:
    enum State {
        GiveUp = 0,
        ReliveFree = 3,
    };
    virtual void onRelivePopCallback(State state) = 0;

protected:
    ~PopReliveHandler() = default;
};
