/*
 * Forwards the target and the raw data pointer, which is never freed here.
 */
#include "engine/CallFuncND.h"

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> callback, void* data) {
    return adoptAutoreleased(new CallFuncND(std::move(callback), data));
}

void CallFuncND::update(float) {
    if (callback_) callback_(getTarget(), data_);
}
