#include "engine/KeyDispatcher.h"

#include <SDL.h>

#include <algorithm>

void KeyDispatcher::addHandler(KeyHandler* handler) {
    if (handler && !hasHandler(handler)) handlers_.push_back(handler);
}

void KeyDispatcher::removeHandler(KeyHandler* handler) {
    auto found = std::find(handlers_.begin(), handlers_.end(), handler);
    if (found == handlers_.end()) return;
    if (dispatchDepth_ > 0) *found = nullptr;  // the round in progress skips it
    else handlers_.erase(found);
}

bool KeyDispatcher::hasHandler(const KeyHandler* handler) const {
    return handler && std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}

void KeyDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (pressed) held_.insert(key);
    else held_.erase(key);
    dispatch([&](KeyHandler* handler) { return pressed ? handler->onKeyPressed(key) : handler->onKeyReleased(key); });
}

void KeyDispatcher::dispatchText(const std::string& text) {
    dispatch([&](KeyHandler* handler) { return handler->onTextInput(text); });
}

void KeyDispatcher::setTextInputActive(bool active) {
    // Without a window there is nothing to type into.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
}

void KeyDispatcher::dispatch(const std::function<bool(KeyHandler*)>& deliver) {
    ++dispatchDepth_;
    // Newest first; handlers added during the round are past its start and wait for the next key.
    for (size_t i = handlers_.size(); i-- > 0;) {
        if (i >= handlers_.size()) continue;
        KeyHandler* handler = handlers_[i];
        if (!handler) continue;
        if (deliver(handler)) break;
    }
    if (--dispatchDepth_ == 0) handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), nullptr), handlers_.end());
}
