/*
 * Runs the store's SQL on PostgreSQL through pooled connections. run() wraps a unit of work in a
 * transaction, while read() sends a single statement without one; both go through
 * withConnection(), which lends a connection and turns database failures into StorageErrors.
 * Within either, a PostgresSession prepares each SQL text once per connection and converts
 * parameters and results to and from text.
 */
#include "server/PostgresDatabase.h"

#include <pqxx/pqxx>

#include <unordered_map>

namespace {

// The keys carry rules the writes rely on: best_scores holds one row per device and period,
// reward_claims one claim per device and day. The best_scores_order index sorts by falling value
// and then by rising reached, so the earlier of two equal scores comes first. request_counts is
// unlogged, which makes its writes cheaper, but PostgreSQL empties it after a crash.
const std::vector<std::string> kSchemaSteps = {
    R"(CREATE TABLE stat_uploads (
         id BIGSERIAL PRIMARY KEY,
         device_id TEXT NOT NULL,
         received_at BIGINT NOT NULL);
       CREATE INDEX stat_uploads_device ON stat_uploads (device_id);
       CREATE TABLE stat_values (
         upload_id BIGINT NOT NULL REFERENCES stat_uploads (id),
         field TEXT NOT NULL,
         value BIGINT NOT NULL,
         PRIMARY KEY (upload_id, field));
       CREATE TABLE score_uploads (
         id BIGSERIAL PRIMARY KEY,
         top_id TEXT NOT NULL,
         device_id TEXT NOT NULL,
         day TEXT NOT NULL,
         value BIGINT NOT NULL,
         name TEXT NOT NULL,
         exp BIGINT NOT NULL,
         received_at BIGINT NOT NULL);
       CREATE TABLE best_scores (
         top_id TEXT NOT NULL,
         period TEXT NOT NULL,
         device_id TEXT NOT NULL,
         name TEXT NOT NULL,
         value BIGINT NOT NULL,
         exp BIGINT NOT NULL,
         reached BIGINT NOT NULL,
         PRIMARY KEY (top_id, period, device_id));
       CREATE INDEX best_scores_order ON best_scores (top_id, period, value DESC, reached);
       CREATE TABLE reward_claims (
         top_id TEXT NOT NULL,
         device_id TEXT NOT NULL,
         day TEXT NOT NULL,
         place INTEGER NOT NULL,
         claimed_at BIGINT NOT NULL,
         PRIMARY KEY (top_id, device_id, day));
       CREATE UNLOGGED TABLE request_counts (
         counter_key TEXT NOT NULL,
         window_start BIGINT NOT NULL,
         requests INTEGER NOT NULL,
         PRIMARY KEY (counter_key, window_start));)",
};

// Any fixed number: the lock only has to be the same in every server process.
constexpr int64_t kSchemaLockId = 1000114;

}  // namespace

// A connection together with the statements prepared on it. PostgreSQL keeps prepared statements
// per session, so the names must live and die with the connection. Nothing here locks, so one
// thread at a time may use it.
struct PostgresConnection {
    explicit PostgresConnection(const std::string& address) : connection(address) {}

    pqxx::connection connection;
    std::unordered_map<std::string, std::string> statementNames;

    // Prepares a text on first use and returns its name afterwards: the first text becomes "s0",
    // the second "s1". The map only grows, so its size gives an unused name. It also means that
    // varying values belong in the parameters, since each new text stays prepared for the
    // connection's life.
    const std::string& statement(const std::string& sql) {
        auto found = statementNames.find(sql);
        if (found != statementNames.end()) return found->second;
        // Appended rather than "s" + ...: GCC 12 warns falsely about that form (-Wrestrict).
        std::string name = "s";
        name += std::to_string(statementNames.size());
        connection.prepare(name, sql);
        // Recorded only after prepare() succeeded, so a text that failed is tried again next time.
        return statementNames.emplace(sql, name).first->second;
    }
};

namespace {

// Ties a connection's prepared statements to the transaction they run in. It holds references only
// and must not outlive either.
class PostgresSession : public SqlSession {
public:
    PostgresSession(PostgresConnection& connection, pqxx::transaction_base& transaction)
        : connection_(connection), transaction_(transaction) {}

    SqlRows query(const std::string& sql, const SqlParams& params) override {
        return rowsOf(run(sql, params));
    }

    int64_t execute(const std::string& sql, const SqlParams& params) override {
        return static_cast<int64_t>(run(sql, params).affected_rows());
    }

    // Goes out unprepared, because a prepared statement can hold just one command and a schema
    // step holds several.
    void script(const std::string& sql) override { transaction_.exec(sql); }

private:
    pqxx::result run(const std::string& sql, const SqlParams& params) {
        // Integers travel as decimal text, 42 as "42", and PostgreSQL takes the type from the
        // statement. The strings have to stay alive until the statement has run, as the dynamic
        // parameters refer to them.
        std::vector<std::string> texts;
        texts.reserve(params.size());
        for (const SqlParam& param : params)
            texts.push_back(std::holds_alternative<int64_t>(param) ? std::to_string(std::get<int64_t>(param))
                                                                   : std::get<std::string>(param));
        return transaction_.exec_prepared(connection_.statement(sql), pqxx::prepare::make_dynamic_params(texts));
    }

    static SqlRows rowsOf(const pqxx::result& result) {
        SqlRows rows;
        rows.reserve(result.size());
        for (const pqxx::row& row : result) {
            SqlRow values;
            for (const pqxx::field& field : row) {
                // NULL becomes an empty optional, which keeps it apart from an empty string.
                if (field.is_null())
                    values.emplace_back(std::nullopt);
                else
                    values.emplace_back(std::string(field.c_str(), field.size()));
            }
            rows.push_back(std::move(values));
        }
        return rows;
    }

    PostgresConnection& connection_;
    pqxx::transaction_base& transaction_;
};

}  // namespace

PostgresDatabase::PostgresDatabase(const std::string& address, size_t connections)
    : address_(address), pool_([this] { return open(); }, connections) {
    auto lease = pool_.acquire();  // a wrong address or a stopped database shows at start
}

// Defined here, where PostgresConnection is complete, because the pool's destruction needs the
// full type.
PostgresDatabase::~PostgresDatabase() = default;

// The pool calls this whenever it needs a new connection.
std::unique_ptr<PostgresConnection> PostgresDatabase::open() {
    try {
        return std::make_unique<PostgresConnection>(address_);
    } catch (const std::exception& error) {
        // The address may hold a password: the message names only the failure.
        throw StorageError(std::string("cannot connect to PostgreSQL: ") + error.what());
    }
}

void PostgresDatabase::withConnection(const std::function<void(PostgresConnection&)>& use) {
    auto lease = pool_.acquire();
    try {
        use(*lease);
    } catch (const pqxx::broken_connection& error) {
        // A broken connection must not return to the pool, or the next borrower would fail on it
        // too. After a mere SQL error, below, the connection still works and goes back.
        lease.discard();
        throw StorageError(std::string("PostgreSQL connection lost: ") + error.what());
    } catch (const pqxx::sql_error& error) {
        throw StorageError(std::string("PostgreSQL: ") + error.what());
    }
}

void PostgresDatabase::run(bool schemaLock, const Work& work) {
    withConnection([&](PostgresConnection& connection) {
        // When the work throws, the transaction is destroyed without a commit and rolls back, so
        // nothing is half written.
        pqxx::work transaction(connection.connection);
        // Makes servers that start together take turns at the schema. PostgreSQL releases the lock
        // when the transaction ends, by commit or rollback, so no unlock is needed.
        if (schemaLock) transaction.exec_params("SELECT pg_advisory_xact_lock($1)", kSchemaLockId);
        PostgresSession session(connection, transaction);
        work(session);
        transaction.commit();
    });
}

SqlRows PostgresDatabase::read(const std::string& sql, const SqlParams& params) {
    SqlRows rows;
    // No BEGIN and COMMIT: one statement, one round trip.
    withConnection([&](PostgresConnection& connection) {
        // The statement commits by itself. The rows are copied into strings before the connection
        // goes back, so the caller's result does not depend on it.
        pqxx::nontransaction statement(connection.connection);
        rows = PostgresSession(connection, statement).query(sql, params);
    });
    return rows;
}

const std::vector<std::string>& PostgresDatabase::schemaSteps() const { return kSchemaSteps; }
