#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// A bound query parameter: every value reaches the database as a parameter, never inside the text.
using SqlParam = std::variant<int64_t, std::string>;
using SqlParams = std::vector<SqlParam>;
// One result row, every column as text; null columns are empty optionals.
using SqlRow = std::vector<std::optional<std::string>>;
using SqlRows = std::vector<SqlRow>;

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One connection inside one transaction. Queries use $1, $2, ... for their parameters.
class SqlSession {
public:
    virtual ~SqlSession() = default;
    virtual SqlRows query(const std::string& sql, const SqlParams& params = {}) = 0;
    // Returns the number of rows changed.
    virtual int64_t execute(const std::string& sql, const SqlParams& params = {}) = 0;
    // Several statements without parameters (schema steps).
    virtual void script(const std::string& sql) = 0;
};

// A database both backends speak: pooled connections, transactions and the schema steps in the
// backend's own dialect. Safe to use from many threads at once.
class SqlDatabase {
public:
    using Work = std::function<void(SqlSession&)>;
    virtual ~SqlDatabase() = default;

    // Runs the work in one transaction and commits it; a StorageError rolls it back.
    virtual void transaction(const Work& work) = 0;
    // One statement that only reads. A statement sees one snapshot of its own, so no transaction
    // needs to begin and end around it; readers do not wait for each other.
    virtual SqlRows read(const std::string& sql, const SqlParams& params = {}) = 0;
    // Like transaction(), holding the lock that keeps two starting servers from migrating at once.
    virtual void schemaTransaction(const Work& work) = 0;
    // The schema, one step per version (step i makes version i + 1).
    virtual const std::vector<std::string>& schemaSteps() const = 0;
    // True for a database that several server processes may share.
    virtual bool isShared() const = 0;
    // True when writes commit one at a time: whatever a write does besides writing holds up the
    // next one, so reads belong after its commit.
    virtual bool writesTakeTurns() const = 0;
};

int64_t sqlInteger(const std::optional<std::string>& column);
