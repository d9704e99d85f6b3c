#pragma once

#include <memory>
#include <string>

#include "server/ConnectionPool.h"
#include "server/SqlDatabase.h"

struct SqliteConnection;

// One SQLite file in write-ahead-log mode: readers never wait for the writer, writers take turns.
// Each thread borrows its own connection; prepared statements are kept per connection.
class SqliteDatabase : public SqlDatabase {
public:
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase() override;

    void transaction(const Work& work) override { run("BEGIN IMMEDIATE", work); }
    void read(const Work& work) override { run("BEGIN", work); }
    void schemaTransaction(const Work& work) override { transaction(work); }
    const std::vector<std::string>& schemaSteps() const override;
    bool isShared() const override { return false; }

private:
    std::unique_ptr<SqliteConnection> open();
    // IMMEDIATE takes the write lock at once, so two writers never deadlock upgrading a read.
    void run(const char* begin, const Work& work);

    std::string path_;
    ConnectionPool<SqliteConnection> pool_;
};
