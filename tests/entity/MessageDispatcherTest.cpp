/*
 * Checks how telegrams travel from a sender through the dispatcher to a registered entity, at once
 * or after a delay. Listeners write each delivery to one shared log, whose order is what most
 * expectations compare. The tests move a simulated clock by hand and then let the dispatcher drain
 * its queue, so no real time passes. Dispatcher, registry and clock are process-wide, which is why
 * the fixture resets the first two around each test and delays count from whatever time the clock
 * has reached.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "entity/BaseGameEntity.h"
#include "entity/EntityManager.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"
#include "entity/Telegram.h"

namespace {

constexpr double frame = 1.0 / 60;

struct Delivery {
    int receiver;
    int sender;
    int msg;
    float damage;  // read during delivery, as receivers do
};

// An entity that notes what reaches it, in one log shared by all of them, and may react.
class Listener : public BaseGameEntity {
public:
    // The log is kept by reference and must outlive the listener.
    explicit Listener(std::vector<Delivery>& log) : log(log) {}

    bool handleMessage(const Telegram& telegram) override {
        // The payload is an untyped pointer, so a test that passes one must point it at a float.
        // The value is copied here because the log is read after delivery, when the pointer need
        // no longer be valid.
        const float damage = telegram.extraInfo != nullptr ? *static_cast<const float*>(telegram.extraInfo) : 0;
        log.push_back({getID(), telegram.sender, telegram.msg, damage});
        // The hook runs after the delivery is logged, so telegrams it sends appear in the log
        // behind the one that caused them.
        if (onMessage) {
            onMessage(telegram);
        }
        return true;
    }

    std::function<void(const Telegram&)> onMessage;

private:
    std::vector<Delivery>& log;
};

class MessageDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::getInstance()->useSimulatedTime(true);
        // This must come before the registration below, since it empties the registry.
        resetFramework();
        for (Listener* listener : {&hero, &zombie, &vampire}) {
            EntityManager::Instance()->RegisterEntity(listener);
        }
    }
    // The listeners die with the fixture, right after this, so the registry must give up their
    // addresses and the queue its telegrams first.
    void TearDown() override { resetFramework(); }

    static void resetFramework() {
        EntityManager::Instance()->Reset();
        MessageDispatcher::Instance()->Reset();
    }

    // One battle frame: the clock moves on, then the world drains the queue as its last step.
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock has to move before the drain, because telegrams are judged due by its
            // time. In the other order each would arrive a frame later.
            Clock::getInstance()->advance(frame);
            dispatcher->Update(static_cast<float>(frame));
        }
    }
    // Adding a half rounds to the nearest whole frame. 2.95 seconds are 177 frames, and plain
    // truncation could lose one when the quotient falls just below a whole number.
    void runSeconds(double seconds) { runFrames(static_cast<int>(seconds / frame + 0.5)); }

    std::vector<int> kindsReceived() const {
        std::vector<int> kinds;
        for (const Delivery& delivery : log) {
            kinds.push_back(delivery.msg);
        }
        return kinds;
    }

    MessageDispatcher* dispatcher = MessageDispatcher::Instance();
    // Declared before the listeners that refer to it, so that it is built first and destroyed
    // last.
    std::vector<Delivery> log;
    Listener hero{log}, zombie{log}, vampire{log};
};

}  // namespace

TEST_F(MessageDispatcherTest, ImmediateTelegramIsHandledBeforeDispatchReturns) {
    float attackDamage = 35;
    dispatcher->DispatchMsg(0, zombie.getID(), hero.getID(), Msg_Hit, &attackDamage);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].receiver, hero.getID());
    EXPECT_EQ(log[0].sender, zombie.getID());
    EXPECT_EQ(log[0].msg, Msg_Hit);
    EXPECT_FLOAT_EQ(log[0].damage, 35);

    dispatcher->DispatchMsg(-1, 0, hero.getID(), Msg_AcidHit, &attackDamage);  // negative delay: at once too
    EXPECT_EQ(kindsReceived(), (std::vector<int>{Msg_Hit, Msg_AcidHit}));
}

TEST_F(MessageDispatcherTest, HandlersMayDispatchNestedTelegramsDepthFirst) {
    hero.onMessage = [&](const Telegram& telegram) {
        if (telegram.msg == Msg_Hit) {
            dispatcher->DispatchMsg(0, hero.getID(), hero.getID(), Msg_HeroDead, nullptr);
        }
    };
    zombie.onMessage = [&](const Telegram& telegram) {
        if (telegram.msg == Msg_IceHit) {
            dispatcher->DispatchMsg(0, zombie.getID(), hero.getID(), Msg_Hit, nullptr);
            dispatcher->DispatchMsg(0, zombie.getID(), vampire.getID(), Msg_Hit, nullptr);
        }
    };
    // The zombie's handler sends to the hero, whose handler sends Msg_HeroDead to itself before
    // that call returns. Only then does the zombie go on to the vampire, so the vampire's hit
    // comes last.
    dispatcher->DispatchMsg(0, hero.getID(), zombie.getID(), Msg_IceHit, nullptr);
    EXPECT_EQ(kindsReceived(), (std::vector<int>{Msg_IceHit, Msg_Hit, Msg_HeroDead, Msg_Hit}));
    EXPECT_EQ(log.back().receiver, vampire.getID());
}

TEST_F(MessageDispatcherTest, TelegramToAnUnregisteredIdentityIsDropped) {
    Listener stranger(log);
    dispatcher->DispatchMsg(0, 0, stranger.getID(), Msg_Hit, nullptr);
    dispatcher->DispatchMsg(0.5, 0, stranger.getID(), Msg_Hit, nullptr);
    dispatcher->DispatchMsg(0, 0, 0, Msg_Hit, nullptr);
    // The delayed telegram would fall due only half a second from now, yet it never arrives: a
    // receiver unknown at sending time is refused then, not looked up again later.
    EntityManager::Instance()->RegisterEntity(&stranger);
    runSeconds(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageDispatcherTest, DelayedTelegramArrivesOnTheFirstFrameAfterItIsDue) {
    dispatcher->DispatchMsg(3.0, vampire.getID(), vampire.getID(), Msg_StartRun, nullptr);
    EXPECT_TRUE(log.empty());
    // This runs 177 frames, just short of 3 seconds. The next six reach 3.05 and cross the due
    // time.
    runSeconds(2.95);
    EXPECT_TRUE(log.empty());
    runSeconds(0.1);
    EXPECT_EQ(kindsReceived(), (std::vector<int>{Msg_StartRun}));
    // A delivered telegram leaves the queue, so more frames bring no second copy.
    runSeconds(5);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(MessageDispatcherTest, DelayedTelegramsArriveInTimeOrder) {
    // The later one is sent first, so arrival in sending order would fail here.
    dispatcher->DispatchMsg(2.0, vampire.getID(), vampire.getID(), Msg_JumpAttack, nullptr);
    dispatcher->DispatchMsg(1.0, vampire.getID(), vampire.getID(), Msg_StartRun, nullptr);
    runSeconds(1.5);
    EXPECT_EQ(kindsReceived(), (std::vector<int>{Msg_StartRun}));
    runSeconds(1);
    EXPECT_EQ(kindsReceived(), (std::vector<int>{Msg_StartRun, Msg_JumpAttack}));
}

TEST_F(MessageDispatcherTest, AnIdenticalTelegramWithinAQuarterSecondIsDropped) {
    struct Case {
        double secondsApart;
        std::size_t arrivals;
    };
    // Both copies carry a 3 second delay, so their due times differ by the gap between the sends.
    // At 0.2 the second is dropped as a repeat; at 0.3 it is kept. Running 4 seconds more empties
    // the queue before the next case.
    for (const Case c : {Case{0.2, 1}, Case{0.3, 2}}) {
        log.clear();
        dispatcher->DispatchMsg(3.0, vampire.getID(), vampire.getID(), Msg_StartRun, nullptr);
        runSeconds(c.secondsApart);
        dispatcher->DispatchMsg(3.0, vampire.getID(), vampire.getID(), Msg_StartRun, nullptr);
        runSeconds(4);
        EXPECT_EQ(log.size(), c.arrivals) << c.secondsApart;
    }
}

TEST_F(MessageDispatcherTest, DifferentTelegramsDueAtTheSameInstantAllArriveInSendingOrder) {
    // Headless, every telegram of a frame reads the same clock: two vampires entering their walk state
    // in one frame must both start running.
    dispatcher->DispatchMsg(3.0, vampire.getID(), vampire.getID(), Msg_StartRun, nullptr);
    dispatcher->DispatchMsg(3.0, zombie.getID(), zombie.getID(), Msg_StartRun, nullptr);
    // This shares its due time, sender and receiver with the telegram before it and differs only
    // in kind, which is enough for both to be kept.
    dispatcher->DispatchMsg(3.0, zombie.getID(), zombie.getID(), Msg_JumpAttack, nullptr);
    runSeconds(3.5);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].receiver, vampire.getID());
    EXPECT_EQ(log[1].receiver, zombie.getID());
    EXPECT_EQ(log[2].msg, Msg_JumpAttack);
}

TEST_F(MessageDispatcherTest, RecycledReceiverMissesTelegramsUnlessReusedFirst) {
    dispatcher->DispatchMsg(1.0, vampire.getID(), vampire.getID(), Msg_StartRun, nullptr);
    dispatcher->DispatchMsg(1.0, zombie.getID(), zombie.getID(), Msg_StartRun, nullptr);
    EntityManager::Instance()->RemoveEntity(&vampire);  // both go to the pool
    EntityManager::Instance()->RemoveEntity(&zombie);
    // Removing a receiver does not purge its queued telegrams. They wait, and the receiver is
    // looked up again when they fall due.
    runSeconds(0.5);
    EntityManager::Instance()->RegisterEntity(&zombie);  // the zombie is taken again before it falls due
    // The due time passes here with the vampire still unregistered, so its telegram is discarded
    // instead of being held for its return.
    runSeconds(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].receiver, zombie.getID());

    EntityManager::Instance()->RegisterEntity(&vampire);  // too late: it was discarded
    runSeconds(1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(MessageDispatcherTest, ResetAtBattleEndLetsNothingReachTheOldBattle) {
    dispatcher->DispatchMsg(1.0, vampire.getID(), vampire.getID(), Msg_StartRun, nullptr);
    dispatcher->DispatchMsg(2.0, 0, hero.getID(), Msg_Hit, nullptr);
    resetFramework();  // the battle world is torn down
    EXPECT_EQ(EntityManager::Instance()->GetEntityFromID(hero.getID()), nullptr);
    // An immediate telegram is lost too, because the reset left the hero unregistered.
    dispatcher->DispatchMsg(0, 0, hero.getID(), Msg_Hit, nullptr);

    // The same objects in a later battle get nothing of the old queue.
    EntityManager::Instance()->RegisterEntity(&vampire);
    EntityManager::Instance()->RegisterEntity(&hero);
    // Long enough to pass both old due times, at 1 and 2 seconds, so a telegram that had survived
    // the reset would show up.
    runSeconds(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageDispatcherTest, PausedBattleGetsNothingThenEverythingDueEarliestFirst) {
    dispatcher->DispatchMsg(2.0, vampire.getID(), vampire.getID(), Msg_JumpAttack, nullptr);
    dispatcher->DispatchMsg(1.0, vampire.getID(), vampire.getID(), Msg_StartRun, nullptr);
    // This one is not due when the battle resumes after about 5 seconds, so resuming must not
    // flush the whole queue.
    dispatcher->DispatchMsg(30.0, 0, hero.getID(), Msg_Hit, nullptr);
    dispatcher->Pause();
    EXPECT_TRUE(dispatcher->IsPaused());
    // The queue is still drained on each of these frames, and the pause alone must hold the
    // telegrams back.
    runSeconds(5);  // the clock keeps running through the pause
    EXPECT_TRUE(log.empty());

    dispatcher->Resume();
    // A single frame delivers both overdue telegrams, ordered by due time and not by sending.
    runFrames(1);
    EXPECT_EQ(kindsReceived(), (std::vector<int>{Msg_StartRun, Msg_JumpAttack}));
}

TEST_F(MessageDispatcherTest, WorldThatSkipsDrainingWhilePausedGetsTheSameResult) {
    dispatcher->DispatchMsg(2.0, vampire.getID(), vampire.getID(), Msg_JumpAttack, nullptr);
    dispatcher->DispatchMsg(1.0, vampire.getID(), vampire.getID(), Msg_StartRun, nullptr);
    // The clock moves without a drain, so both telegrams become overdue just as they do under
    // Pause.
    Clock::getInstance()->advance(5);  // paused frames: the world returns before draining
    EXPECT_TRUE(log.empty());
    runFrames(1);
    EXPECT_EQ(kindsReceived(), (std::vector<int>{Msg_StartRun, Msg_JumpAttack}));
}

TEST_F(MessageDispatcherTest, HandlerMayQueueTheNextDelayedTelegramWhileTheQueueDrains) {
    vampire.onMessage = [&](const Telegram& telegram) {
        if (telegram.msg == Msg_StartRun) {
            dispatcher->DispatchMsg(2.0, vampire.getID(), vampire.getID(), Msg_JumpAttack, nullptr);
        }
    };
    dispatcher->DispatchMsg(3.0, vampire.getID(), vampire.getID(), Msg_StartRun, nullptr);
    // Still queued when the vampire's handler adds a telegram in the middle of a drain. It must
    // not be lost or overtaken by the new one, which falls due about 2 seconds after that drain.
    dispatcher->DispatchMsg(3.1, 0, hero.getID(), Msg_Hit, nullptr);
    runSeconds(3.5);
    EXPECT_EQ(kindsReceived(), (std::vector<int>{Msg_StartRun, Msg_Hit}));
    runSeconds(2);
    EXPECT_EQ(kindsReceived(), (std::vector<int>{Msg_StartRun, Msg_Hit, Msg_JumpAttack}));
}
