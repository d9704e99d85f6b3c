#include "engine/CallFunc.h"

CallFunc* CallFunc::create(std::function<void()> callback) { return adoptAutoreleased(new CallFunc(std::move(callback))); }
void CallFunc::update(float) {
    if (callback_) callback_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    return adoptAutoreleased(new CallFuncN(std::move(callback)));
}
void CallFuncN::update(float) {
    if (callback_) callback_(getTarget());
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> callback, void* data) {
    return adoptAutoreleased(new CallFuncND(std::move(callback), data));
}
void CallFuncND::update(float) {
    if (callback_) callback_(getTarget(), data_);
}
