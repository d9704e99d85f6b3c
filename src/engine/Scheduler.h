#pragma once

#include <climits>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

// Calls the game back once per frame or at intervals. A target is any object's address (a node,
// the profile singleton, ...); callbacks are plain functions. Scheduling and unscheduling from
// inside a callback is safe: removed callbacks are not called again, added ones start next frame.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;
    // Rounding slack when comparing summed frame times with an interval.
    static constexpr double kTimeEpsilon = 1e-6;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Every frame with the frame time; lower priority runs first, equal ones in the order scheduled.
    // Scheduling a target again replaces its update.
    void scheduleUpdate(void* target, int priority, bool paused, std::function<void(float)> callback);
    void unscheduleUpdate(void* target);

    // Every interval seconds (0: every frame), repeat + 1 calls in all (kRepeatForever: until
    // unscheduled), the first after delay seconds when delay > 0, else after one interval.
    // The callback gets the time since its last call (the interval itself when the frame times
    // add up to it, so counting calls times interval is exact). A key already in use for the
    // target is replaced.
    void schedule(std::function<void(float)> callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(std::function<void(float)> callback, void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Queues a function to run on the main thread inside the next frame; callable from any thread.
    void performFunctionInMainThread(std::function<void()> function);
    // Runs the queued functions (the frame loop calls it once per frame).
    void runFunctionsFromOtherThreads();

    // One frame: per-frame updates by priority, then the interval timers.
    void update(float dt);

private:
    struct UpdateEntry {
        void* target;
        int priority;
        std::function<void(float)> callback;
        bool paused;
        bool removed;
    };
    struct TimerEntry {
        void* target;
        std::string key;
        std::function<void(float)> callback;
        float interval;
        unsigned repeat;
        float delay;
        double elapsed;
        unsigned timesCalled;
        bool waitingForDelay;
        bool paused;
        bool removed;
    };

    void fire(size_t timerIndex, float dt);
    void insertUpdate(UpdateEntry&& entry);
    void compact();
    bool pausedFor(const void* target, bool paused) const;

    std::vector<UpdateEntry> updates_;
    std::vector<TimerEntry> timers_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<TimerEntry> pendingTimers_;
    std::unordered_set<const void*> pausedTargets_;
    bool updating_ = false;

    std::mutex mainThreadMutex_;
    std::vector<std::function<void()>> mainThreadQueue_;
    std::vector<std::function<void()>> mainThreadRunning_;
};
