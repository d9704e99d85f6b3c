#pragma once

#include <functional>

#include "engine/ActionInstant.h"

class Node;

// Calls back into the game with the target node and a data pointer given at creation.
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> callback, void* data);
    void update(float progress) override;
    CallFuncND* clone() const override { return create(callback_, data_); }
    CallFuncND* reverse() const override { return clone(); }

private:
    CallFuncND(std::function<void(Node*, void*)> callback, void* data)
        : callback_(std::move(callback)), data_(data) {}
    std::function<void(Node*, void*)> callback_;
    void* data_;
};
