#include "entity/MessageDispatcher.h"

#include <algorithm>

#include "entity/BaseGameEntity.h"
#include "entity/CrudeTimer.h"
#include "entity/EntityManager.h"

namespace {
// Delayed telegrams are few (vampires send two per life); this keeps the queue from growing in a battle.
constexpr std::size_t reservedTelegrams = 256;
}  // namespace

MessageDispatcher::MessageDispatcher() { delayedQueue.reserve(reservedTelegrams); }

MessageDispatcher* MessageDispatcher::Instance() {
    static MessageDispatcher instance;
    return &instance;
}

void MessageDispatcher::Discharge(BaseGameEntity* receiver, const Telegram& telegram) {
    receiver->handleMessage(telegram);
}

void MessageDispatcher::DispatchMsg(double delay, int sender, int receiver, int msg, void* extraInfo) {
    BaseGameEntity* receiverEntity = EntityManager::Instance()->GetEntityFromID(receiver);
    if (receiverEntity == nullptr) {
        return;
    }
    Telegram telegram{sender, receiver, msg, 0.0, extraInfo};
    if (delay <= 0.0) {
        Discharge(receiverEntity, telegram);
        return;
    }
    telegram.dispatchTime = CrudeTimer::Instance()->getCurrentTime() + delay;
    queueDelayed(telegram);
}

void MessageDispatcher::queueDelayed(const Telegram& telegram) {
    // Identical telegrams can only sit within the window around the new one's time.
    const double windowEnd = telegram.dispatchTime + sameTelegramWindow;
    auto queued = std::partition_point(delayedQueue.begin(), delayedQueue.end(), [&](const Telegram& earlier) {
        return earlier.dispatchTime <= telegram.dispatchTime - sameTelegramWindow;
    });
    for (; queued != delayedQueue.end() && queued->dispatchTime < windowEnd; ++queued) {
        if (isSameTelegram(*queued, telegram)) {
            return;
        }
    }
    // With no identical telegram queued the ordering rule is plain time order; upper_bound keeps
    // telegrams due at the same instant in the order they were sent.
    delayedQueue.insert(std::upper_bound(delayedQueue.begin(), delayedQueue.end(), telegram), telegram);
}

void MessageDispatcher::DispatchDelayedMessages() {
    if (paused) {
        return;
    }
    const double now = CrudeTimer::Instance()->getCurrentTime();
    while (!delayedQueue.empty()) {
        const Telegram due = delayedQueue.front();
        if (!(due.dispatchTime < now) || !(due.dispatchTime > 0.0)) {
            break;
        }
        // Out of the queue before delivery, so a handler may queue new telegrams (or reset) safely.
        delayedQueue.erase(delayedQueue.begin());
        if (BaseGameEntity* receiver = EntityManager::Instance()->GetEntityFromID(due.receiver)) {
            Discharge(receiver, due);
        }
    }
}

void MessageDispatcher::Update(float) { DispatchDelayedMessages(); }

void MessageDispatcher::Pause() { paused = true; }

void MessageDispatcher::Resume() { paused = false; }

bool MessageDispatcher::IsPaused() const { return paused; }

void MessageDispatcher::Reset() {
    delayedQueue.clear();
    paused = false;
}
