#pragma once

#include "entity/State.h"

struct Telegram;

// The finite state machine of one owner (an enemy owns its machine). States are not owned.
// The first state is set with SetCurrentState followed by a direct call of its Enter; going back is
// ChangeState(PreviousState()).
template <class T>
class StateMachine {
public:
    explicit StateMachine(T* owner) : owner(owner) {}
    virtual ~StateMachine() = default;

    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    void SetCurrentState(State<T>* state) { currentState = state; }
    void SetPreviousState(State<T>* state) { previousState = state; }
    void SetGlobalState(State<T>* state) { globalState = state; }

    State<T>* CurrentState() const { return currentState; }
    State<T>* PreviousState() const { return previousState; }
    State<T>* GlobalState() const { return globalState; }

    // The global state runs first, then the current one.
    void Update(float dt) {
        if (globalState != nullptr) {
            globalState->Execute(owner, dt);
        }
        if (currentState != nullptr) {
            currentState->Execute(owner, dt);
        }
    }

    // The current state gets the telegram first; the global state only when the current one declines.
    bool HandleMessage(const Telegram& telegram) {
        if (currentState != nullptr && currentState->OnMessage(owner, telegram)) {
            return true;
        }
        return globalState != nullptr && globalState->OnMessage(owner, telegram);
    }

    // Exits the current state and enters the new one, which may be the same state again. A null state
    // (for example an empty PreviousState) leaves the machine as it is rather than without a state.
    void ChangeState(State<T>* newState) {
        if (newState == nullptr) {
            return;
        }
        previousState = currentState;
        if (currentState != nullptr) {
            currentState->Exit(owner);
        }
        currentState = newState;
        currentState->Enter(owner);
    }

private:
    T* owner;
    State<T>* currentState = nullptr;
    State<T>* previousState = nullptr;
    State<T>* globalState = nullptr;
};
