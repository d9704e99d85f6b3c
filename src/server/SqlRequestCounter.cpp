/*
 * Keeps one row per key and window. A single upsert raises the count and returns it, so processes
 * counting the same key at once still get different numbers.
 */
#include "server/SqlRequestCounter.h"

int64_t SqlRequestCounter::add(const std::string& key, int64_t window) {
    int64_t count = 0;
    database_.transaction([&](SqlSession& session) {
        count = sqlInteger(session.query(
            "INSERT INTO request_counts (counter_key, window_start, requests) VALUES ($1, $2, 1)"
            " ON CONFLICT (counter_key, window_start) DO UPDATE SET requests = request_counts.requests + 1"
            " RETURNING requests",
            {key, window})[0][0]);
    });
    // The first request of a new window in this process clears the finished ones.
    int64_t pruned = prunedBefore_.load();
    // The exchange succeeds for one thread per new window; the others skip the delete.
    if (pruned < window && prunedBefore_.compare_exchange_strong(pruned, window)) {
        database_.transaction([&](SqlSession& session) {
            session.execute("DELETE FROM request_counts WHERE window_start < $1", {window});
        });
    }
    return count;
}
