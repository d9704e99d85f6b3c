/*
 * Creates the action autoreleased; its update skips an empty callback.
 */
#include "engine/CallFunc.h"

CallFunc* CallFunc::create(std::function<void()> callback) { return adoptAutoreleased(new CallFunc(std::move(callback))); }

void CallFunc::update(float) {
    if (callback_) callback_();
}
