#include "server/SqliteDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <unordered_map>

namespace {

const std::vector<std::string> kSchemaSteps = {
    R"(CREATE TABLE stat_uploads (
         id INTEGER PRIMARY KEY AUTOINCREMENT,
         device_id TEXT NOT NULL,
         received_at INTEGER NOT NULL);
       CREATE INDEX stat_uploads_device ON stat_uploads (device_id);
       CREATE TABLE stat_values (
         upload_id INTEGER NOT NULL REFERENCES stat_uploads (id),
         field TEXT NOT NULL,
         value INTEGER NOT NULL,
         PRIMARY KEY (upload_id, field));
       CREATE TABLE score_uploads (
         id INTEGER PRIMARY KEY AUTOINCREMENT,
         top_id TEXT NOT NULL,
         device_id TEXT NOT NULL,
         day TEXT NOT NULL,
         value INTEGER NOT NULL,
         name TEXT NOT NULL,
         exp INTEGER NOT NULL,
         received_at INTEGER NOT NULL);
       CREATE TABLE best_scores (
         top_id TEXT NOT NULL,
         period TEXT NOT NULL,
         device_id TEXT NOT NULL,
         name TEXT NOT NULL,
         value INTEGER NOT NULL,
         exp INTEGER NOT NULL,
         reached INTEGER NOT NULL,
         PRIMARY KEY (top_id, period, device_id));
       CREATE INDEX best_scores_order ON best_scores (top_id, period, value DESC, reached);
       CREATE TABLE reward_claims (
         top_id TEXT NOT NULL,
         device_id TEXT NOT NULL,
         day TEXT NOT NULL,
         place INTEGER NOT NULL,
         claimed_at INTEGER NOT NULL,
         PRIMARY KEY (top_id, device_id, day));)",
};

}  // namespace

struct SqliteConnection {
    sqlite3* handle = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
    // Set when even a rollback failed: the connection is closed rather than used again.
    bool broken = false;

    ~SqliteConnection() {
        for (auto& [sql, statement] : statements) sqlite3_finalize(statement);
        sqlite3_close(handle);
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw StorageError(what + ": " + sqlite3_errmsg(handle));
    }

    void run(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(handle, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            std::string text = message ? message : "unknown error";
            sqlite3_free(message);
            throw StorageError(std::string("sqlite: ") + text);
        }
    }

    // One statement without parameters, prepared once: transaction control runs with every request.
    void command(const std::string& sql) {
        sqlite3_stmt* statement = prepare(sql, {});
        int status = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (status != SQLITE_DONE) fail("sqlite " + sql);
    }

    sqlite3_stmt* prepare(const std::string& sql, const SqlParams& params) {
        sqlite3_stmt*& statement = statements[sql];
        if (!statement && sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            statements.erase(sql);
            fail("sqlite prepare");
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        for (size_t i = 0; i < params.size(); ++i) {
            std::string name = std::to_string(i + 1).insert(0, 1, '$');
            int index = sqlite3_bind_parameter_index(statement, name.c_str());
            if (index == 0) continue;
            int status = std::holds_alternative<int64_t>(params[i])
                             ? sqlite3_bind_int64(statement, index, std::get<int64_t>(params[i]))
                             : sqlite3_bind_text(statement, index, std::get<std::string>(params[i]).data(),
                                                 static_cast<int>(std::get<std::string>(params[i]).size()),
                                                 SQLITE_TRANSIENT);
            if (status != SQLITE_OK) fail("sqlite bind");
        }
        return statement;
    }
};

namespace {

class SqliteSession : public SqlSession {
public:
    explicit SqliteSession(SqliteConnection& connection) : connection_(connection) {}

    SqlRows query(const std::string& sql, const SqlParams& params) override {
        sqlite3_stmt* statement = connection_.prepare(sql, params);
        SqlRows rows;
        int status;
        while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
            SqlRow row;
            int columns = sqlite3_column_count(statement);
            for (int column = 0; column < columns; ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                if (text)
                    row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                                 sqlite3_column_bytes(statement, column)));
                else
                    row.emplace_back(std::nullopt);
            }
            rows.push_back(std::move(row));
        }
        if (status != SQLITE_DONE) {
            // Reset before throwing: a read outside a transaction has no rollback to end it.
            StorageError error(std::string("sqlite step: ") + sqlite3_errmsg(connection_.handle));
            sqlite3_reset(statement);
            throw error;
        }
        sqlite3_reset(statement);
        return rows;
    }

    int64_t execute(const std::string& sql, const SqlParams& params) override {
        query(sql, params);
        return sqlite3_changes(connection_.handle);
    }

    void script(const std::string& sql) override { connection_.run(sql.c_str()); }

private:
    SqliteConnection& connection_;
};

// Runs the work in one transaction begun with `begin`; a failure is rethrown once rolled back.
void runIn(SqliteConnection& connection, const char* begin, const SqlDatabase::Work& work) {
    connection.command(begin);
    try {
        SqliteSession session(connection);
        work(session);
        connection.command("COMMIT");
    } catch (...) {
        try {
            connection.command("ROLLBACK");
        } catch (const StorageError&) {
            connection.broken = true;
        }
        throw;
    }
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path, size_t readConnections)
    : path_(path), pool_([this] { return open(); }, readConnections) {
    // Opening the writer up front reports a bad path at start, not at the first request.
    writer_ = openWriter();
    writer_->run("PRAGMA journal_mode=WAL");
    checkpointer_ = std::thread([this] { checkpointRegularly(); });
}

size_t SqliteDatabase::defaultReadConnections() {
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 16);
}

SqliteDatabase::~SqliteDatabase() {
    {
        std::lock_guard<std::mutex> lock(checkpointerMutex_);
        stopping_ = true;
    }
    wakeCheckpointer_.notify_all();
    checkpointer_.join();
}

void SqliteDatabase::checkpointRegularly() {
    std::unique_ptr<SqliteConnection> connection;
    try {
        connection = open();
    } catch (const StorageError&) {
        return;
    }
    std::unique_lock<std::mutex> lock(checkpointerMutex_);
    while (!stopping_) {
        wakeCheckpointer_.wait_for(lock, kCheckpointInterval, [this] { return stopping_; });
        if (stopping_) break;
        lock.unlock();
        // PASSIVE never waits for readers or writers; what it cannot copy now waits for the next turn.
        sqlite3_wal_checkpoint_v2(connection->handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
    sqlite3_wal_checkpoint_v2(connection->handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

int SqliteDatabase::afterCommit(void* database, sqlite3*, const char*, int logFrames) {
    // Runs inside the commit, on the committing thread; the next batch acts on it.
    if (logFrames > kRestartLogFrames) static_cast<SqliteDatabase*>(database)->logTooLong_ = true;
    return SQLITE_OK;
}

void SqliteDatabase::restartLog() {
    // A passive checkpoint under way on the checkpointer's thread turns a restart away at once,
    // without the busy handler; the writes wait for it rather than grow the log meanwhile. A restart
    // that waited out the busy handler for the readers is not tried again.
    const auto giveUp = std::chrono::steady_clock::now() + kRestartPatience;
    while (sqlite3_wal_checkpoint_v2(writer_->handle, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) ==
               SQLITE_BUSY &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::unique_ptr<SqliteConnection> SqliteDatabase::openWriter() {
    std::unique_ptr<SqliteConnection> writer = open();
    sqlite3_wal_hook(writer->handle, &SqliteDatabase::afterCommit, this);
    return writer;
}

std::unique_ptr<SqliteConnection> SqliteDatabase::open() {
    // SQLite counts every allocation under one process-wide mutex unless told not to; with many
    // connections busy at once that mutex was the hottest lock of the server. It only takes
    // effect before SQLite's first use, which is here.
    static const int unused = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)unused;
    auto connection = std::make_unique<SqliteConnection>();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &connection->handle, flags, nullptr) != SQLITE_OK)
        throw StorageError("cannot open the database " + path_ + ": " + sqlite3_errmsg(connection->handle));
    sqlite3_busy_timeout(connection->handle, 5000);
    // NORMAL is durable across a crash of the server in WAL mode; only a power cut may lose the
    // last commits, never the file.
    // No automatic checkpoints: copying the log runs on its own thread, and only its restart
    // falls to the writer (below).
    // No memory map: a reader that sees a new commit unmaps and maps the whole file again, and
    // each unmap stopped every core running the server; reading the pages is cheaper.
    connection->run("PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; PRAGMA wal_autocheckpoint=0;"
                    " PRAGMA mmap_size=0");
    return connection;
}

void SqliteDatabase::transaction(const Work& work) {
    PendingWrite mine{&work, nullptr};
    std::unique_lock<std::mutex> lock(queueMutex_);
    queue_.push_back(&mine);
    // One writer at a time commits everything queued so far in one transaction; the others wait
    // for their write to be done. Waiting on a mutex instead made every waiter take the lock in
    // turn, and under load each turn cost a trip through the scheduler.
    while (!mine.done) {
        if (committing_) {
            committed_.wait(lock);
            continue;
        }
        committing_ = true;
        std::vector<PendingWrite*> batch;
        batch.swap(queue_);
        lock.unlock();
        commitBatch(batch);
        lock.lock();
        for (PendingWrite* write : batch) write->done = true;
        committing_ = false;
        committed_.notify_all();
    }
    if (mine.error) std::rethrow_exception(mine.error);
}

void SqliteDatabase::commitBatch(const std::vector<PendingWrite*>& batch) {
    try {
        if (!writer_) writer_ = openWriter();
        // Under steady writes a passive checkpoint never catches up with the last commit, so the
        // log never started over and grew by a hundred megabytes a second. Past a size the writer
        // restarts it itself, between transactions: a checkpointer thread asking for the write
        // lock lost every race against the next batch and slept in the busy handler meanwhile.
        if (logTooLong_) {
            logTooLong_ = false;
            restartLog();
        }
        // IMMEDIATE takes the write lock at once rather than upgrading a read lock later.
        runIn(*writer_, "BEGIN IMMEDIATE", [&](SqlSession& session) {
            // A write alone needs no savepoint: when it fails, the transaction rolled back is its own.
            if (batch.size() == 1) return (*batch.front()->work)(session);
            // Each write in its own savepoint, so that one failing write leaves the others in.
            for (PendingWrite* write : batch) {
                session.execute("SAVEPOINT write");
                try {
                    (*write->work)(session);
                    session.execute("RELEASE write");
                } catch (...) {
                    write->error = std::current_exception();
                    session.execute("ROLLBACK TO write");
                    session.execute("RELEASE write");
                }
            }
        });
    } catch (...) {
        for (PendingWrite* write : batch) write->error = std::current_exception();
        if (writer_ && writer_->broken) writer_.reset();
    }
}

SqlRows SqliteDatabase::read(const std::string& sql, const SqlParams& params) {
    auto lease = pool_.acquire();
    SqliteSession session(*lease);
    return session.query(sql, params);
}

const std::vector<std::string>& SqliteDatabase::schemaSteps() const { return kSchemaSteps; }
