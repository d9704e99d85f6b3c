#pragma once

#include <functional>

#include "engine/ActionInstant.h"

// Calls back into the game.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    void update(float progress) override;
    CallFunc* clone() const override { return create(callback_); }
    CallFunc* reverse() const override { return clone(); }

private:
    explicit CallFunc(std::function<void()> callback) : callback_(std::move(callback)) {}
    std::function<void()> callback_;
};

// The call-backs with the node (and a data pointer) come along with it.
#include "engine/CallFuncN.h"
#include "engine/CallFuncND.h"
