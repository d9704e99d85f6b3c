/*
 * Passes controller events to the registered handlers in the order they were added. The list can
 * change while it is being walked, so a removal during a dispatch only blanks the slot, and the
 * outermost forEach drops the blanks at its end. Handlers are not owned here: each must be removed
 * before it is destroyed.
 */
#include "engine/ControllerDispatcher.h"

#include <algorithm>

ControllerDispatcher* ControllerDispatcher::getInstance() {
    static ControllerDispatcher instance;
    return &instance;
}

void ControllerDispatcher::addHandler(ControllerHandler* handler) {
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) handlers_.push_back(handler);
}

void ControllerDispatcher::removeHandler(ControllerHandler* handler) {
    auto found = std::find(handlers_.begin(), handlers_.end(), handler);
    if (found == handlers_.end()) return;
    // Erasing here would shift the later handlers under a running loop, and one would be skipped.
    if (dispatchDepth_ > 0) {
        *found = nullptr;
    } else {
        handlers_.erase(found);
    }
}

template <typename Call>
void ControllerDispatcher::forEach(Call call) {
    ++dispatchDepth_;
    // Goes by index and reads the size each time, because a callback may add a handler and
    // reallocate the vector. A handler added this way also gets the current event.
    for (size_t i = 0; i < handlers_.size(); ++i)
        if (handlers_[i]) call(handlers_[i]);
    if (--dispatchDepth_ == 0) std::erase(handlers_, nullptr);
}

void ControllerDispatcher::dispatchConnected(int controllerId, bool connected) {
    forEach([&](ControllerHandler* h) {
        if (connected) h->onControllerConnected(controllerId);
        else h->onControllerDisconnected(controllerId);
    });
}

void ControllerDispatcher::dispatchAxis(int controllerId, ControllerAxis axis, float value) {
    forEach([&](ControllerHandler* h) { h->onControllerAxis(controllerId, axis, value); });
}

void ControllerDispatcher::dispatchButton(int controllerId, ControllerButton button, bool pressed) {
    forEach([&](ControllerHandler* h) { h->onControllerButton(controllerId, button, pressed); });
}
