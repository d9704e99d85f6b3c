/*
 * Puts the HTTP front end around the storage and the services. The constructor builds them in
 * order of dependence and then registers the routes. A request passes the pre-routing handler,
 * which starts its timer and asks the rate limiter, then a route handler that turns a
 * ServiceAnswer into the response, and last the logger. A StorageError on the way becomes a 503
 * instead of leaving the handler. bind() has to succeed before run(), which serves the socket that
 * bind() opened.
 */
#include "server/HordefireServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>

#include "server/AccessLog.h"
#include "server/GameService.h"
#include "server/GameStore.h"
#include "server/LeaderboardPage.h"
#include "server/MemoryRequestCounter.h"
#include "server/NameRules.h"
#include "server/PostgresDatabase.h"
#include "server/RateLimiter.h"
#include "server/ServerClock.h"
#include "server/SqlRequestCounter.h"
#include "server/SqliteDatabase.h"
#include "server/StatisticsText.h"
#include "wire/DeviceId.h"
#include "wire/ServiceWire.h"

namespace {

// One connection may carry this many requests before cpp-httplib closes it and the client has to
// connect again.
constexpr size_t kKeepAliveRequests = 1000;

// Written by the pre-routing handler and read by the logger. cpp-httplib runs both for a request
// on the same worker thread, so one value per thread is enough and needs no lock.
thread_local std::chrono::steady_clock::time_point requestStart;

// The device a request comes from: the query's deviceId, or the statistics text's userid.
std::string deviceOf(const httplib::Request& request) {
    std::string device;
    // A query that repeats deviceId does not say which one counts, so none of its values is taken.
    if (request.get_param_value_count("deviceId") == 1) {
        device = request.get_param_value("deviceId");
    } else if (request.body.rfind("userid=", 0) == 0) {
        size_t end = request.body.find('&');
        // The prefix "userid=" is 7 characters long: in "userid=ab&x=1" the '&' is at 9, so 2
        // characters from position 7 give "ab". Without an '&' the rest of the body is taken.
        device = request.body.substr(7, end == std::string::npos ? std::string::npos : end - 7);
    }
    // Callers get either an id that DeviceId accepts or an empty string, so malformed text does
    // not become a counter key or a log entry.
    return DeviceId::isValid(device) ? device : std::string();
}

// Shared by the route handlers and by the refusals sent before routing, so both fill a response in
// the same way.
void send(httplib::Response& response, const ServiceAnswer& answer) {
    response.status = answer.status;
    response.set_content(answer.body, answer.contentType.c_str());
}

}  // namespace

// Anything thrown here leaves no server behind. The keyword file is read first, so a bad path
// fails before a database is opened.
HordefireServer::HordefireServer(const ServerOptions& options) : options_(options) {
    nameRules_ = std::make_unique<NameRules>(NameRules::fromKeywordFile(options.keywordFile));
    // Only a positive option overrides the backend's default: 0 with PostgreSQL gives 16
    // connections, 4 gives 4.
    auto connections = [&options](size_t byDefault) {
        return options.connections > 0 ? static_cast<size_t>(options.connections) : byDefault;
    };
    if (options.usesPostgres()) {
        database_ = std::make_unique<PostgresDatabase>(options.database, connections(PostgresDatabase::kDefaultConnections));
        // Several servers may share this database, so their request counts have to meet in it;
        // counts kept per process would give a client the full limit on each server.
        counter_ = std::make_unique<SqlRequestCounter>(*database_);
    } else {
        database_ = std::make_unique<SqliteDatabase>(options.database, connections(SqliteDatabase::defaultReadConnections()));
        counter_ = std::make_unique<MemoryRequestCounter>();
    }
    store_ = std::make_unique<GameStore>(*database_);
    // Has to come before the services are used, since their queries expect the current schema.
    store_->migrate();
    clock_ = std::make_unique<ServerClock>(options.fixedDay);
    service_ = std::make_unique<GameService>(*store_, *nameRules_, *clock_);
    page_ = std::make_unique<LeaderboardPage>(*store_, *clock_);
    limiter_ = std::make_unique<RateLimiter>(
        *counter_, RateLimiter::Limits{options.deviceRequestsPerMinute, options.addressRequestsPerMinute});
    log_ = std::make_unique<AccessLog>(options.accessLog);

    http_ = std::make_unique<httplib::Server>();
    int threads = options.threads;
    // cpp-httplib calls this when it starts to listen and takes ownership of the pool. The lambda
    // copies the thread count because it runs after the constructor has returned.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_->set_keep_alive_max_count(kKeepAliveRequests);
    // Headers and body go out in separate writes: without this, Nagle and delayed ACKs hold
    // every answer back by 40 ms.
    http_->set_tcp_nodelay(true);
    // The limit holds for all routes, not just the statistics upload; cpp-httplib refuses a larger
    // body itself.
    http_->set_payload_max_length(StatisticsText::kMaxBodyBytes);
    addRoutes();
}

// Defined here because the header only declares the member types, and unique_ptr needs them
// complete to delete them. Members go in reverse order of declaration, so http_ and its handlers
// go before the objects they use.
HordefireServer::~HordefireServer() = default;

void HordefireServer::addRoutes() {
    http_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        requestStart = std::chrono::steady_clock::now();
        // Health checks use up no request allowance and do not depend on the counter. The timer is
        // already set, as the logger needs it for this path too.
        if (request.path == "/health") return httplib::Server::HandlerResponse::Unhandled;
        bool allowed;
        try {
            // The counter may live in the database, so this can throw. The request is then refused
            // rather than let through uncounted.
            allowed = limiter_->allow(request.remote_addr, deviceOf(request), clock_->nowMilliseconds());
        } catch (const StorageError& error) {
            std::fprintf(stderr, "hordefire-server: %s\n", error.what());
            send(response, GameService::refusal(503, "The service is unavailable, try again later."));
            return httplib::Server::HandlerResponse::Handled;
        }
        // Unhandled passes the request on to the routes; Handled ends it with the response filled
        // in here.
        if (allowed) return httplib::Server::HandlerResponse::Unhandled;
        // In seconds, to match the limits, which are per minute.
        response.set_header("Retry-After", "60");
        send(response, GameService::refusal(429, "Too many requests, try again in a minute."));
        return httplib::Server::HandlerResponse::Handled;
    });
    // Runs for refused requests as well, so 429 and 503 answers from the pre-routing handler are
    // logged too.
    http_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart).count();
        log_->write(request.remote_addr, request.method, request.path, deviceOf(request), response.status, milliseconds);
    });

    using Handler = std::function<ServiceAnswer(const httplib::Request&)>;
    // Wraps a handler that returns an answer into the form cpp-httplib expects. The handler is
    // captured by value because the routes outlive this function. Exceptions other than
    // StorageError are left to cpp-httplib.
    auto serve = [](Handler handler) {
        return [handler](const httplib::Request& request, httplib::Response& response) {
            try {
                send(response, handler(request));
            } catch (const StorageError& error) {
                std::fprintf(stderr, "hordefire-server: %s\n", error.what());
                send(response, GameService::refusal(503, "The service is unavailable, try again later."));
            }
        };
    };
    // The service takes the query as a plain multimap, which is what cpp-httplib parses it into.
    auto query = [](const httplib::Request& request) -> const GameService::Query& { return request.params; };
    auto route = [](const char* path) { return std::string("/") + path; };
    http_->Get(route(ServiceWire::kGetDatePath), serve([this](const httplib::Request&) { return service_->getDate(); }));
    http_->Post(route(ServiceWire::kStatDataPath), serve([this](const httplib::Request& request) { return service_->statData(request.body); }));
    http_->Get(route(ServiceWire::kUploadScorePath), serve([this, query](const httplib::Request& request) {
        return service_->uploadScore(query(request));
    }));
    http_->Get(route(ServiceWire::kTopListPath), serve([this, query](const httplib::Request& request) {
        return service_->topList(query(request));
    }));
    http_->Get(route(ServiceWire::kGetTopListRewardPath), serve([this, query](const httplib::Request& request) {
        return service_->getTopListReward(query(request));
    }));
    http_->Get("/", serve([this](const httplib::Request&) { return page_->render(); }));
    http_->Get("/health", serve([this](const httplib::Request&) {
        // An unhealthy database is reported before the schema version is asked for; if that query
        // throws, serve() still answers 503.
        if (!store_->healthy()) return ServiceAnswer{503, "{\"status\":\"database unavailable\"}"};
        return ServiceAnswer{200, "{\"status\":\"ok\",\"schema\":" + std::to_string(store_->schemaVersion()) + "}"};
    }));
}

int HordefireServer::bind() {
    // The two bind calls report failure differently, -1 against false, so both are brought to a
    // port or -1: a configured 8080 gives 8080 when bound and -1 when not.
    int port = options_.port == 0 ? http_->bind_to_any_port(options_.host)
                                  : (http_->bind_to_port(options_.host, options_.port) ? options_.port : -1);
    if (port < 0)
        throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
    return port;
}

// Blocks the calling thread until the server stops.
bool HordefireServer::run() { return http_->listen_after_bind(); }

void HordefireServer::stop() { http_->stop(); }
