#pragma once

#include "entity/State.h"

struct Telegram;

// A stateless singleton state of one enemy kind: Derived is reached through getInstance() and shared by
// every enemy of the kind. Hooks a state does not need do nothing; messages are declined.
template <class Kind, class Derived>
class EnemyState : public State<Kind> {
public:
    static Derived* getInstance() {
        static Derived instance;
        return &instance;
    }
    void Enter(Kind*) override {}
    void Execute(Kind*, float) override {}
    void Exit(Kind*) override {}
    bool OnMessage(Kind*, const Telegram&) override { return false; }
};
