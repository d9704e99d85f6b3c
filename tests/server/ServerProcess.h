/*
 * Starts the server binary as a child process and lets a test talk to it over HTTP. The
 * constructor asks for port 0, waits for the first line of output and takes the real port from it,
 * so callers check running() before using client() or address(). Later output is read with
 * readLine(), also after stop().
 */
#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "server/ChildProcess.h"

// A real hordefire-server on 127.0.0.1 at a free port, stopped with SIGTERM when dropped.
class ServerProcess {
public:
    // Blocks until the server prints a line or its output ends. Without the expected text port_
    // stays 0 and running() is false.
    ServerProcess(const std::string& database, std::vector<std::string> extraArguments = {},
                  const std::string& accessLog = "", const std::string& errors = "/dev/null")
        : accessLog_(accessLog) {
        std::vector<std::string> command = {HORDEFIRE_SERVER_BINARY, "--listen", "127.0.0.1:0", "--database",
                                            database, "--access-log", accessLog};
        command.insert(command.end(), extraArguments.begin(), extraArguments.end());
        process_ = std::make_unique<ChildProcess>(command, std::nullopt, errors);
        // The first line names the address once the socket listens.
        std::optional<std::string> line = process_->readLine();
        std::string marker = "listening on http://127.0.0.1:";
        size_t at = line ? line->find(marker) : std::string::npos;
        if (at != std::string::npos) port_ = std::stoi(line->substr(at + marker.size()));
    }
    ~ServerProcess() {
        if (process_) process_->terminate();
    }

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    const std::string& accessLog() const { return accessLog_; }

    // Makes a new client per call, so callers on different threads need not share one. The
    // timeouts, 5 seconds to connect and 10 to read, keep a hung server from hanging the test.
    httplib::Client client() const {
        httplib::Client http("127.0.0.1", port_);
        http.set_connection_timeout(5);
        http.set_read_timeout(10);
        http.set_tcp_nodelay(true);
        return http;
    }

    // SIGTERM; the exit code.
    int stop() { return process_->terminate(); }
    std::optional<std::string> readLine() { return process_->readLine(); }

private:
    std::unique_ptr<ChildProcess> process_;
    std::string accessLog_;
    int port_ = 0;
};
