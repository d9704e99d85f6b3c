/*
 * Hands the current target to the callback, unless that is empty.
 */
#include "engine/CallFuncN.h"

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    return adoptAutoreleased(new CallFuncN(std::move(callback)));
}

void CallFuncN::update(float) {
    if (callback_) callback_(getTarget());
}
