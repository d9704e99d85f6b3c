#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Connections handed out to one thread at a time and kept for the next one. A new connection is
// opened only when every kept one is in use and fewer than the limit are open; past the limit
// threads queue and a returned connection goes to the one that has waited longest. Many more
// transactions at once than cores only make them queue inside the database instead, where the
// wait is longer and nothing keeps it fair.
template <typename Connection>
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<Connection>()>;

    ConnectionPool(Factory factory, size_t limit) : factory_(std::move(factory)), limit_(limit) {}

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { pool_.giveBack(std::move(connection_)); }
        Connection& operator*() { return *connection_; }
        Connection* operator->() { return connection_.get(); }
        // A connection left in a broken state is closed instead of kept.
        void discard() { connection_.reset(); }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<Connection> connection_;
    };

    Lease acquire() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (waiters_.empty() && !idle_.empty()) {
            std::unique_ptr<Connection> connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
        if (waiters_.empty() && open_ < limit_) {
            ++open_;
        } else {
            Waiter me;
            waiters_.push_back(&me);
            me.turn.wait(lock, [&me] { return me.served; });
            // No connection with the turn: a discarded one left its place to open a new one.
            if (me.connection) return Lease(*this, std::move(me.connection));
        }
        lock.unlock();
        try {
            return Lease(*this, factory_());
        } catch (...) {
            giveBack(nullptr);
            throw;
        }
    }

private:
    struct Waiter {
        std::condition_variable turn;
        std::unique_ptr<Connection> connection;
        bool served = false;
    };

    // A null connection (discarded, or never opened) frees its place for a new one.
    void giveBack(std::unique_ptr<Connection> connection) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!waiters_.empty()) {
            Waiter* next = waiters_.front();
            waiters_.pop_front();
            next->connection = std::move(connection);
            next->served = true;
            // Under the lock: the waiter's stack frame, and with it `turn`, lives until it sees `served`.
            next->turn.notify_one();
        } else if (connection) {
            idle_.push_back(std::move(connection));
        } else {
            --open_;
        }
    }

    Factory factory_;
    const size_t limit_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::deque<Waiter*> waiters_;
    size_t open_ = 0;
};
