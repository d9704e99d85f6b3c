#pragma once

#include <vector>

#include "entity/Telegram.h"

class BaseGameEntity;

// Delivers telegrams between registered entities: at once inside the sender's call, or after a delay
// from a time-ordered queue that the battle world drains once per frame (Update, its last step).
class MessageDispatcher {
public:
    static MessageDispatcher* Instance();

    // Drops the telegram when the receiver is not registered. A delay of 0 or less delivers it before
    // returning (a handler may send more; they nest depth first). A positive delay queues it for
    // now + delay on the CrudeTimer clock, unless an identical one (same sender, receiver and kind) is
    // already queued less than sameTelegramWindow from it. Telegrams due at the same instant that are
    // not identical are all kept, in the order they were sent.
    void DispatchMsg(double delay, int sender, int receiver, int msg, void* extraInfo = nullptr);

    // Delivers, earliest first, every queued telegram due strictly before now; those whose receiver has
    // left the registry meanwhile are discarded. Does nothing while paused.
    void DispatchDelayedMessages();
    // Only drains the queue; dt is not needed.
    void Update(float dt);

    // While paused nothing queued is delivered; the clock keeps running, so what fell due during the
    // pause arrives, earliest first, at the first drain after Resume.
    void Pause();
    void Resume();
    bool IsPaused() const;

    // Drops every queued telegram and ends a pause; called when a battle world is torn down.
    void Reset();

private:
    MessageDispatcher();

    void Discharge(BaseGameEntity* receiver, const Telegram& telegram);
    void queueDelayed(const Telegram& telegram);

    std::vector<Telegram> delayedQueue;  // sorted by dispatchTime, earliest first
    bool paused = false;
};
