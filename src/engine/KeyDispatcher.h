#pragma once

#include <set>
#include <functional>
#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/KeyHandler.h"

// Hands key events to handlers, the most recently registered first (a dialog on top hears the
// back key before the scene below); a handler that returns true ends the round. Safe to add or
// remove handlers from inside a callback.
class KeyDispatcher {
public:
    void addHandler(KeyHandler* handler);
    void removeHandler(KeyHandler* handler);
    void removeAllHandlers() {
        handlers_.clear();
        held_.clear();
    }
    bool hasHandler(const KeyHandler* handler) const;

    // Fed by the window host.
    void dispatchKey(KeyCode key, bool pressed);
    // Pressed and not yet released, whoever heard it: a screen that starts while a key is down
    // (a new battle) knows it is held.
    bool isHeld(KeyCode key) const { return held_.count(key) > 0; }
    void dispatchText(const std::string& text);
    // Asks the window for typed text (an input method may open) or stops asking.
    static void setTextInputActive(bool active);

private:
    void dispatch(const std::function<bool(KeyHandler*)>& deliver);

    std::vector<KeyHandler*> handlers_;  // registration order; nullptr = removed during dispatch
    int dispatchDepth_ = 0;
    std::set<KeyCode> held_;
};
