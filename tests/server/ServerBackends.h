#pragma once

#include <json/json.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/TemporaryDirectory.h"
#include "server/PostgresCluster.h"
#include "server/PostgresDatabase.h"
#include "server/ServerProcess.h"
#include "server/SqliteDatabase.h"

enum class Backend { Sqlite, Postgres };

inline std::string backendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// The database of one backend for the whole test program, made on first use: a SQLite file in a
// temporary directory, or a throwaway PostgreSQL cluster. Servers started on it live as long.
class BackendDatabase {
public:
    static BackendDatabase& get(Backend backend) {
        static std::map<Backend, std::unique_ptr<BackendDatabase>> made;
        std::unique_ptr<BackendDatabase>& database = made[backend];
        if (!database) database.reset(new BackendDatabase(backend));
        return *database;
    }

    // Empty when usable; else why not. `absent` tells a missing installation from a failure.
    const std::string& problem() const { return problem_; }
    bool absent() const { return absent_; }
    const std::string& address() const { return address_; }
    const TemporaryDirectory& files() const { return files_; }

    std::unique_ptr<SqlDatabase> open() const {
        if (cluster_) return std::make_unique<PostgresDatabase>(address_);
        return std::make_unique<SqliteDatabase>(address_);
    }

    // A server on this database, started once per name and kept for the program.
    ServerProcess& server(const std::string& name, const std::vector<std::string>& arguments = {}) {
        std::unique_ptr<ServerProcess>& server = servers_[name];
        if (!server) server = std::make_unique<ServerProcess>(address_, arguments, files_.path() + name + ".log");
        return *server;
    }

private:
    explicit BackendDatabase(Backend backend) {
        if (backend == Backend::Sqlite) {
            address_ = files_.path() + "services.db";
            return;
        }
        if (PostgresCluster::findBinaries().empty()) {
            absent_ = true;
            problem_ = "PostgreSQL server binaries are not installed; skipping the PostgreSQL cases";
            return;
        }
        cluster_ = std::make_unique<PostgresCluster>();
        if (!cluster_->running()) {
            problem_ = cluster_->problem();
            return;
        }
        address_ = cluster_->address();
    }

    TemporaryDirectory files_;
    std::unique_ptr<PostgresCluster> cluster_;
    std::map<std::string, std::unique_ptr<ServerProcess>> servers_;  // dropped before the cluster
    std::string address_;
    std::string problem_;
    bool absent_ = false;
};

// A fixture over both backends: skips when PostgreSQL is not installed, fails when it is but
// cannot be started.
class ServerBackendTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        BackendDatabase& database = BackendDatabase::get(GetParam());
        if (database.absent()) GTEST_SKIP() << database.problem();
        ASSERT_EQ(database.problem(), "");
    }

    BackendDatabase& database() { return BackendDatabase::get(GetParam()); }

    struct JsonAnswer {
        int status = 0;
        Json::Value body;
    };

    static JsonAnswer getJson(ServerProcess& server, const std::string& path) {
        JsonAnswer answer;
        httplib::Result result = server.client().Get(path.c_str());
        if (!result) return answer;
        answer.status = result->status;
        Json::CharReaderBuilder builder;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        const std::string& text = result->body;
        reader->parse(text.data(), text.data() + text.size(), &answer.body, &errors);
        return answer;
    }
};
