/*
 * Keeps per-frame updates sorted by priority and timers in the order added, and calls both from
 * update(). While that runs, updating_ sends new entries to the pending lists and has removed ones
 * only flagged, so indices into the main lists stay good whatever the callbacks schedule. At its
 * end update() takes in the pending entries and compact() drops the flagged ones. A pause marks a
 * target's entries and also records the target, so entries scheduled later start paused too.
 * Functions from other threads wait in a separate queue behind a mutex.
 */
#include "engine/Scheduler.h"

#include <algorithm>

bool Scheduler::pausedFor(const void* target, bool paused) const { return paused || pausedTargets_.count(target) != 0; }

void Scheduler::insertUpdate(UpdateEntry&& entry) {
    // After every entry of the same or lower priority: equal priorities keep their order.
    auto position = std::upper_bound(updates_.begin(), updates_.end(), entry.priority,
                                     [](int priority, const UpdateEntry& other) { return priority < other.priority; });
    updates_.insert(position, std::move(entry));
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, std::function<void(float)> callback) {
    // Flags the old entry in either list, so a target has at most one live update.
    unscheduleUpdate(target);
    UpdateEntry entry{target, priority, std::move(callback), pausedFor(target, paused), false};
    if (updating_) pendingUpdates_.push_back(std::move(entry));
    else insertUpdate(std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& entry : updates_)
        if (entry.target == target) entry.removed = true;
    for (auto& entry : pendingUpdates_)
        if (entry.target == target) entry.removed = true;
    // During update() the flag has to do: the callback now running may belong to the flagged entry
    // and must not be destroyed in the middle of its call.
    if (!updating_) compact();
}

void Scheduler::schedule(std::function<void(float)> callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    unschedule(key, target);
    TimerEntry entry{target, key, std::move(callback), std::max(0.0f, interval), repeat, std::max(0.0f, delay), 0, 0,
                     delay > 0, pausedFor(target, paused), false};
    if (updating_) pendingTimers_.push_back(std::move(entry));
    else timers_.push_back(std::move(entry));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& entry : *list)
            if (entry.target == target && entry.key == key) entry.removed = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    // Pending timers count too, so one added earlier in the same frame is already found.
    for (const auto* list : {&timers_, &pendingTimers_})
        for (const auto& entry : *list)
            if (!entry.removed && entry.target == target && entry.key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    unscheduleUpdate(target);
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& entry : *list)
            if (entry.target == target) entry.removed = true;
    // Forgets the pause as well; otherwise a new object at the same address would start paused.
    pausedTargets_.erase(target);
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& entry : updates_) entry.removed = true;
    for (auto& entry : pendingUpdates_) entry.removed = true;
    for (auto& entry : timers_) entry.removed = true;
    for (auto& entry : pendingTimers_) entry.removed = true;
    pausedTargets_.clear();
    if (!updating_) compact();
}

void Scheduler::pauseTarget(void* target) {
    pausedTargets_.insert(target);
    for (auto& entry : updates_)
        if (entry.target == target) entry.paused = true;
    for (auto& entry : pendingUpdates_)
        if (entry.target == target) entry.paused = true;
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& entry : *list)
            if (entry.target == target) entry.paused = true;
}

// Also lifts a pause given through the paused argument when scheduling, not just one set by
// pauseTarget().
void Scheduler::resumeTarget(void* target) {
    pausedTargets_.erase(target);
    for (auto& entry : updates_)
        if (entry.target == target) entry.paused = false;
    for (auto& entry : pendingUpdates_)
        if (entry.target == target) entry.paused = false;
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& entry : *list)
            if (entry.target == target) entry.paused = false;
}

// Without a recorded pause, a target counts as paused when it has live entries in the main lists
// and all of them are paused; with no entries the answer is false.
bool Scheduler::isTargetPaused(const void* target) const {
    if (pausedTargets_.count(target)) return true;
    bool any = false;
    for (const auto& entry : updates_) {
        if (entry.removed || entry.target != target) continue;
        if (!entry.paused) return false;
        any = true;
    }
    for (const auto& entry : timers_) {
        if (entry.removed || entry.target != target) continue;
        if (!entry.paused) return false;
        any = true;
    }
    return any;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    mainThreadQueue_.push_back(std::move(function));
}

void Scheduler::runFunctionsFromOtherThreads() {
    {
        // The lock covers just the swap. A queued function may then queue another without locking
        // the same mutex twice, and other threads need not wait for the functions to finish.
        std::lock_guard<std::mutex> lock(mainThreadMutex_);
        if (mainThreadQueue_.empty()) return;
        mainThreadRunning_.swap(mainThreadQueue_);
    }
    // Functions queued while these run wait for the next frame.
    for (auto& function : mainThreadRunning_)
        if (function) function();
    mainThreadRunning_.clear();
}

void Scheduler::fire(size_t timerIndex, float dt) {
    timers_[timerIndex].callback(dt);
    // The callback may have scheduled (into the pending list) or unscheduled; the entry stays put.
    TimerEntry& entry = timers_[timerIndex];
    ++entry.timesCalled;
    // A repeat of 2 flags the entry after its third call, when timesCalled reaches 3.
    if (entry.repeat != kRepeatForever && entry.timesCalled > entry.repeat) entry.removed = true;
}

void Scheduler::update(float dt) {
    updating_ = true;
    for (size_t i = 0; i < updates_.size(); ++i)
        if (!updates_[i].removed && !updates_[i].paused) updates_[i].callback(dt);

    for (size_t i = 0; i < timers_.size(); ++i) {
        TimerEntry& entry = timers_[i];
        if (entry.removed || entry.paused) continue;
        entry.elapsed += dt;
        if (entry.waitingForDelay) {
            // The slack lets a sum that falls just short through rounding count as reached;
            // elapsed may then end slightly below zero.
            if (entry.elapsed + kTimeEpsilon < entry.delay) continue;
            entry.waitingForDelay = false;
            // The rest counts towards the first interval: with a delay of 0.5, a first frame of
            // 0.75 passes 0.5 to the callback and keeps 0.25.
            entry.elapsed -= entry.delay;
            fire(i, entry.delay);
            // An every-frame timer would otherwise be called twice in this frame; the time kept
            // goes into its next call.
            if (timers_[i].interval <= 0) continue;
        }
        if (timers_[i].interval <= 0) {
            // Every frame: one call with the frame's time.
            if (!timers_[i].removed && !timers_[i].paused && timers_[i].elapsed > kTimeEpsilon) {
                float since = float(timers_[i].elapsed);
                timers_[i].elapsed = 0;
                fire(i, since);
            }
            continue;
        }
        // A long frame may span several intervals: each gets its call, so no time is lost.
        while (!timers_[i].removed && !timers_[i].paused && timers_[i].elapsed + kTimeEpsilon >= timers_[i].interval) {
            // Subtracting keeps the remainder: with an interval of 0.5, a frame of 1.25 makes two
            // calls and leaves 0.25. The loop reads the flags again before each call, since the
            // callback may pause or remove its own timer.
            timers_[i].elapsed -= timers_[i].interval;
            fire(i, timers_[i].interval);
        }
    }
    updating_ = false;

    // An entry both added and removed during the frame is dropped here without reaching the main
    // lists.
    for (auto& entry : pendingUpdates_)
        if (!entry.removed) insertUpdate(std::move(entry));
    pendingUpdates_.clear();
    for (auto& entry : pendingTimers_)
        if (!entry.removed) timers_.push_back(std::move(entry));
    pendingTimers_.clear();
    compact();
}

// Must not run while update() walks the lists, as erasing would shift entries under its indices;
// callers check updating_ or have just cleared it. remove_if keeps the order of the rest, so
// updates_ stays sorted.
void Scheduler::compact() {
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.removed; }),
                   updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const TimerEntry& e) { return e.removed; }),
                  timers_.end());
}
