#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Connections handed out to one thread at a time and kept for the next one. A new connection is
// opened only when every kept one is in use and fewer than the limit are open; past the limit a
// thread waits for one to come back. Many more transactions at once than cores only make them
// queue inside the database instead, where the wait is longer and less fair.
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
        returned_.wait(lock, [this] { return !idle_.empty() || open_ < limit_; });
        if (!idle_.empty()) {
            std::unique_ptr<Connection> connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
        ++open_;
        lock.unlock();
        try {
            return Lease(*this, factory_());
        } catch (...) {
            giveBack(nullptr);
            throw;
        }
    }

private:
    // A null connection (discarded, or never opened) frees its place for a new one.
    void giveBack(std::unique_ptr<Connection> connection) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (connection)
                idle_.push_back(std::move(connection));
            else
                --open_;
        }
        returned_.notify_one();
    }

    Factory factory_;
    const size_t limit_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Connection>> idle_;
    size_t open_ = 0;
};
