#pragma once

struct Telegram;

// One behaviour of an owner class T. Concrete states hold no data: each is a singleton (getInstance())
// shared by every owner, and per-owner timers, targets and flags live in the owner.
template <class T>
class State {
public:
    virtual ~State() = default;

    virtual void Enter(T* owner) = 0;
    virtual void Execute(T* owner, float dt) = 0;
    virtual void Exit(T* owner) = 0;
    // Answers whether the state handled the telegram.
    virtual bool OnMessage(T* owner, const Telegram& telegram) = 0;
};
