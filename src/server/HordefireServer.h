#pragma once

#include <memory>
#include <string>

#include "server/ServerOptions.h"

namespace httplib {
class Server;
}
class SqlDatabase;
class RequestCounter;
class GameStore;
class NameRules;
class ServerClock;
class GameService;
class LeaderboardPage;
class RateLimiter;
class AccessLog;

// The whole service: storage opened and migrated, routes, rate limit and access log around them.
class HordefireServer {
public:
    // Opens the database and brings its schema up to date; throws std::runtime_error (a
    // StorageError for the database) with a message for the operator.
    explicit HordefireServer(const ServerOptions& options);
    ~HordefireServer();

    // Binds the listening socket; returns the port (useful with port 0) or throws.
    int bind();
    // Serves until stop(); returns false when serving failed.
    bool run();
    // Safe from any thread; run() returns once the requests in progress are answered.
    void stop();

private:
    void addRoutes();

    ServerOptions options_;
    std::unique_ptr<SqlDatabase> database_;
    std::unique_ptr<RequestCounter> counter_;
    std::unique_ptr<GameStore> store_;
    std::unique_ptr<NameRules> nameRules_;
    std::unique_ptr<ServerClock> clock_;
    std::unique_ptr<GameService> service_;
    std::unique_ptr<LeaderboardPage> page_;
    std::unique_ptr<RateLimiter> limiter_;
    std::unique_ptr<AccessLog> log_;
    std::unique_ptr<httplib::Server> http_;
};
