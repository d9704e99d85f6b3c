#pragma once

#include <vector>

#include "engine/ControllerHandler.h"

// Everyone who listens to game controllers; the window host feeds it. Safe to add or remove
// handlers from inside a callback (removed ones hear nothing more).
class ControllerDispatcher {
public:
    static ControllerDispatcher* getInstance();

    void addHandler(ControllerHandler* handler);
    void removeHandler(ControllerHandler* handler);

    void dispatchConnected(int controllerId, bool connected);
    void dispatchAxis(int controllerId, ControllerAxis axis, float value);
    void dispatchButton(int controllerId, ControllerButton button, bool pressed);

private:
    template <typename Call>
    void forEach(Call call);

    std::vector<ControllerHandler*> handlers_;  // nullptr: removed during a dispatch
    int dispatchDepth_ = 0;
};
