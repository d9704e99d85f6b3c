#pragma once

#include <mutex>
#include <unordered_map>

#include "server/RequestCounter.h"

// Counts in this process: right for a database that only one server uses (SQLite).
class MemoryRequestCounter : public RequestCounter {
public:
    int64_t add(const std::string& key, int64_t window) override;

private:
    std::mutex mutex_;
    int64_t window_ = 0;
    std::unordered_map<std::string, int64_t> counts_;
};
