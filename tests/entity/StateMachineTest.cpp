/*
 * Checks the state machine that drives an owner through its states. States are shared objects
 * without data about any owner; they get the owner passed in and write their calls to its log, so
 * the log shows which hooks ran and in what order. The machine itself holds only the current,
 * previous and global state, and any of them may be null. Setting a state merely stores it, while
 * changing state also runs the exit and enter hooks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entity/MessageType.h"
#include "entity/StateMachine.h"
#include "entity/Telegram.h"

namespace {

struct Walker {
    std::vector<std::string> log;
};

// A data-free state that logs its calls and handles only the telegram kind it is given.
class LoggingState : public State<Walker> {
public:
    LoggingState(std::string name, int handledKind) : name(std::move(name)), handledKind(handledKind) {}

    void Enter(Walker* owner) override { owner->log.push_back("enter " + name); }
    void Execute(Walker* owner, float) override { owner->log.push_back("execute " + name); }
    void Exit(Walker* owner) override { owner->log.push_back("exit " + name); }
    bool OnMessage(Walker* owner, const Telegram& telegram) override {
        // Logged before the answer is given, so a message that the state declines leaves a trace
        // as well.
        owner->log.push_back("message " + name);
        return telegram.msg == handledKind;
    }

private:
    std::string name;
    int handledKind;
};

// One set serves every test, as these objects are never changed and all records go to the walker.
LoggingState walk("walk", Msg_StartRun);
LoggingState attack("attack", Msg_Hit);
LoggingState global("global", Msg_IceHit);

using Log = std::vector<std::string>;

}  // namespace

TEST(StateMachine, StartsEmptyAndDoesNothing) {
    Walker walker;
    StateMachine<Walker> machine(&walker);
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_EQ(machine.PreviousState(), nullptr);
    EXPECT_EQ(machine.GlobalState(), nullptr);
    machine.Update(0.1f);
    EXPECT_FALSE(machine.HandleMessage({0, 1, Msg_Hit}));
    EXPECT_TRUE(walker.log.empty());
}

TEST(StateMachine, UpdateRunsTheGlobalStateThenTheCurrentOne) {
    Walker walker;
    StateMachine<Walker> machine(&walker);
    // Setting the state does not enter it: the log begins with an execute. With no global state
    // yet, the first update runs the current one alone.
    machine.SetCurrentState(&walk);
    machine.Update(0.1f);
    machine.SetGlobalState(&global);
    machine.Update(0.1f);
    EXPECT_EQ(walker.log, (Log{"execute walk", "execute global", "execute walk"}));
}

TEST(StateMachine, ChangeStateExitsEntersAndRemembersThePreviousState) {
    Walker walker;
    StateMachine<Walker> machine(&walker);
    machine.SetCurrentState(&walk);  // owners set the first state and enter it themselves
    walk.Enter(&walker);

    machine.ChangeState(&attack);
    EXPECT_EQ(machine.CurrentState(), &attack);
    EXPECT_EQ(machine.PreviousState(), &walk);

    // The two states swap places: walk becomes current and attack previous, so repeating this call
    // would switch back again.
    machine.ChangeState(machine.PreviousState());  // an attack finished: back to walking
    EXPECT_EQ(machine.CurrentState(), &walk);
    EXPECT_EQ(machine.PreviousState(), &attack);

    // The machine does not skip a change to the state it is in. Previous now equals current, and
    // attack is forgotten.
    machine.ChangeState(&walk);  // the same state again runs its exit and enter once more
    EXPECT_EQ(machine.PreviousState(), &walk);
    EXPECT_EQ(walker.log, (Log{"enter walk", "exit walk", "enter attack", "exit attack", "enter walk", "exit walk",
                               "enter walk"}));
}

TEST(StateMachine, ChangeToNoStateKeepsTheCurrentOne) {
    Walker walker;
    StateMachine<Walker> machine(&walker);
    machine.SetCurrentState(&walk);
    // No change has happened yet, so the previous state is null. Such a request is ignored before
    // the exit hook runs, which the empty log confirms.
    machine.ChangeState(machine.PreviousState());
    EXPECT_EQ(machine.CurrentState(), &walk);
    EXPECT_TRUE(walker.log.empty());

    StateMachine<Walker> unstarted(&walker);
    // With no current state there is nothing to exit, so only the enter hook runs.
    unstarted.ChangeState(&attack);
    EXPECT_EQ(unstarted.CurrentState(), &attack);
    EXPECT_EQ(walker.log, (Log{"enter attack"}));
}

TEST(StateMachine, MessagesGoToTheCurrentStateThenTheGlobalOne) {
    struct Case {
        int kind;
        bool handled;
        Log calls;
    };
    // The global state is asked only when the current one declines. Msg_StartRun stops at walk,
    // Msg_IceHit is declined there and taken by global, and Msg_JumpAttack is declined by both,
    // which makes the result false.
    const Case cases[] = {
        {Msg_StartRun, true, {"message walk"}},
        {Msg_IceHit, true, {"message walk", "message global"}},
        {Msg_JumpAttack, false, {"message walk", "message global"}},
    };
    for (const Case& c : cases) {
        Walker walker;
        StateMachine<Walker> machine(&walker);
        machine.SetCurrentState(&walk);
        machine.SetGlobalState(&global);
        EXPECT_EQ(machine.HandleMessage({0, 1, c.kind}), c.handled) << c.kind;
        EXPECT_EQ(walker.log, c.calls) << c.kind;
    }
    Walker walker;
    StateMachine<Walker> withoutGlobal(&walker);
    withoutGlobal.SetCurrentState(&walk);
    // With no global state to fall back on, a message declined by the current state counts as
    // unhandled.
    EXPECT_FALSE(withoutGlobal.HandleMessage({0, 1, Msg_JumpAttack}));
}
