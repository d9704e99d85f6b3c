#include "server/MemoryRequestCounter.h"

int64_t MemoryRequestCounter::add(const std::string& key, int64_t window) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the current window matters, so a new one starts from an empty table.
    if (window != window_) {
        counts_.clear();
        window_ = window;
    }
    return ++counts_[key];
}
