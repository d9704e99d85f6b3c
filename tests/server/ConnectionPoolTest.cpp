// The pool behind both backends: never more connections than its limit, waiting threads served in
// turn, and a place freed by a connection that broke or never opened.
#include "server/ConnectionPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Stands in for a database connection; the id tells the tests which opening produced it.
struct Connection {
    int id = 0;
};

TEST(ConnectionPoolTest, ManyThreadsShareNoMoreThanTheLimit) {
    std::atomic<int> opened{0}, inUse{0}, mostInUse{0};
    ConnectionPool<Connection> pool([&] { return std::make_unique<Connection>(Connection{++opened}); }, 3);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 12; ++thread)
        threads.emplace_back([&] {
            // 12 threads with 200 turns each make 2400 leases over at most 3 connections, so most
            // turns must reuse one.
            for (int i = 0; i < 200; ++i) {
                auto lease = pool.acquire();
                int now = ++inUse;
                // Raises the maximum without a lock. A failed exchange reloads seen, so the loop
                // ends once now is stored or another thread has stored at least as much.
                for (int seen = mostInUse; now > seen && !mostInUse.compare_exchange_weak(seen, now);) {}
                std::this_thread::yield();
                // Counted down before the lease ends, so the count cannot exceed the leases held.
                --inUse;
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_LE(opened, 3);
    EXPECT_LE(mostInUse, 3);
}

TEST(ConnectionPoolTest, ADiscardedOrFailedConnectionLeavesItsPlaceToANewOne) {
    int opened = 0;
    bool failNext = false;
    ConnectionPool<Connection> pool(
        [&] {
            if (failNext) {
                failNext = false;
                throw std::runtime_error("no database");
            }
            return std::make_unique<Connection>(Connection{++opened});
        },
        1);
    {
        auto lease = pool.acquire();
        EXPECT_EQ(lease->id, 1);
        // Gives up the connection but frees its place, so id 1 does not come back.
        lease.discard();
    }
    failNext = true;
    // The factory throws before it counts, which makes the next connection number 2.
    EXPECT_THROW(pool.acquire(), std::runtime_error);
    auto lease = pool.acquire();  // would wait forever if either place had been lost
    EXPECT_EQ(lease->id, 2);
}

TEST(ConnectionPoolTest, AWaitingThreadGetsTheConnectionThatComesBack) {
    ConnectionPool<Connection> pool([] { return std::make_unique<Connection>(Connection{7}); }, 1);
    std::atomic<bool> served{false};
    std::thread waiter;
    {
        auto held = pool.acquire();
        waiter = std::thread([&] {
            auto lease = pool.acquire();
            served = lease->id == 7;
        });
        // Gives the waiter time to block on the pool's only place.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(served);
    }
    // Joined after the block has ended: while held is alive the waiter could not finish.
    waiter.join();
    EXPECT_TRUE(served);
}

}  // namespace
