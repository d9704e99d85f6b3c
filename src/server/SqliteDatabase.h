#pragma once

#include <memory>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <exception>
#include <thread>
#include <vector>
#include <string>

#include "server/ConnectionPool.h"
#include "server/SqlDatabase.h"

struct SqliteConnection;
struct sqlite3;

// One SQLite file in write-ahead-log mode: readers never wait for the writer, writers take turns.
// Readers borrow one of a few read connections; every write goes through the one writer
// connection. Prepared statements are kept per connection.
class SqliteDatabase : public SqlDatabase {
public:
    explicit SqliteDatabase(const std::string& path, size_t readConnections = defaultReadConnections());
    ~SqliteDatabase() override;

    // About one per core: more readers at once only make them retry against each other for the
    // write-ahead log's few read marks, which SQLite does with growing sleeps.
    static size_t defaultReadConnections();

    void transaction(const Work& work) override;
    SqlRows read(const std::string& sql, const SqlParams& params) override;
    void schemaTransaction(const Work& work) override { transaction(work); }
    const std::vector<std::string>& schemaSteps() const override;
    bool isShared() const override { return false; }
    bool writesTakeTurns() const override { return true; }

private:
    std::unique_ptr<SqliteConnection> open();
    // The writer's connection tells after each commit how long the log has grown.
    std::unique_ptr<SqliteConnection> openWriter();
    static int afterCommit(void* database, sqlite3* handle, const char* name, int logFrames);

    struct PendingWrite {
        const Work* work;
        std::exception_ptr error;
        bool done = false;
    };
    // Runs the writes in one transaction; a failed write keeps its error, a failed commit gives
    // its error to every write.
    void commitBatch(const std::vector<PendingWrite*>& batch);
    // Writers of this process wait here rather than in SQLite's busy handler, which sleeps in
    // steps of up to 100 ms.
    std::mutex queueMutex_;  // guards queue_, committing_ and every PendingWrite::done
    std::condition_variable committed_;
    std::vector<PendingWrite*> queue_;
    bool committing_ = false;
    // Used only by the thread that commits a batch.
    std::unique_ptr<SqliteConnection> writer_;
    bool logTooLong_ = false;

    std::string path_;

    static constexpr std::chrono::milliseconds kCheckpointInterval{500};
    // Log frames (a 4 KiB page each) past which the writer makes the log start over.
    static constexpr int kRestartLogFrames = 8192;
    static constexpr std::chrono::milliseconds kRestartPatience{1000};
    void restartLog();
    void checkpointRegularly();
    std::mutex checkpointerMutex_;
    std::condition_variable wakeCheckpointer_;
    bool stopping_ = false;
    std::thread checkpointer_;
    ConnectionPool<SqliteConnection> pool_;
};
