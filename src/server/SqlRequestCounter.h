#pragma once

#include <atomic>

#include "server/RequestCounter.h"
#include "server/SqlDatabase.h"

// Counts in the shared database, so that every server process behind a proxy sees the same
// counts (PostgreSQL).
class SqlRequestCounter : public RequestCounter {
public:
    explicit SqlRequestCounter(SqlDatabase& database) : database_(database) {}
    int64_t add(const std::string& key, int64_t window) override;

private:
    SqlDatabase& database_;
    std::atomic<int64_t> prunedBefore_{0};
};
