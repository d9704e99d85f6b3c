#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/ConnectionPool.h"
#include "server/SqlDatabase.h"

struct PostgresConnection;

// A PostgreSQL database through libpqxx. Any number of server processes may share it: every
// answer comes from the database, and conflicting writes are settled by its constraints.
class PostgresDatabase : public SqlDatabase {
public:
    // Enough to keep the database's cores busy; more only queue inside PostgreSQL, each a process.
    static constexpr size_t kDefaultConnections = 16;

    // address: a "postgresql://" connection URI.
    explicit PostgresDatabase(const std::string& address, size_t connections = kDefaultConnections);
    ~PostgresDatabase() override;

    void transaction(const Work& work) override { run(false, work); }
    SqlRows read(const std::string& sql, const SqlParams& params) override;
    void schemaTransaction(const Work& work) override { run(true, work); }
    const std::vector<std::string>& schemaSteps() const override;
    bool isShared() const override { return true; }
    bool writesTakeTurns() const override { return false; }

private:
    std::unique_ptr<PostgresConnection> open();
    void run(bool schemaLock, const Work& work);
    // Lends a pooled connection to the use; database failures come out as StorageErrors.
    void withConnection(const std::function<void(PostgresConnection&)>& use);

    std::string address_;
    ConnectionPool<PostgresConnection> pool_;
};
