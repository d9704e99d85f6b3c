/*
 * Keeps a function that takes the target node and calls it from update; clone and reverse both
 * make a new action with a copy of it.
 */
#pragma once

#include <functional>

#include "engine/ActionInstant.h"

class Node;

// Calls back into the game with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> callback);
    void update(float progress) override;
    CallFuncN* clone() const override { return create(callback_); }
    CallFuncN* reverse() const override { return clone(); }

private:
    explicit CallFuncN(std::function<void(Node*)> callback) : callback_(std::move(callback)) {}
    std::function<void(Node*)> callback_;
};
