#pragma once

#include <functional>

#include "engine/ActionInstant.h"

class Node;

// Calls back into the game: with nothing, with the target node, or with the node and a data
// pointer given at creation.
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
