#pragma once

#include <string>

#include "engine/KeyCode.h"

// Receives key events from the KeyDispatcher. Returning true keeps the key from handlers
// registered before this one.
class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    virtual bool onKeyPressed(KeyCode key) { (void)key; return false; }
    virtual bool onKeyReleased(KeyCode key) { (void)key; return false; }
    // Typed text, UTF-8 (a whole character or an input method's composed string).
    virtual bool onTextInput(const std::string& text) { (void)text; return false; }
};
