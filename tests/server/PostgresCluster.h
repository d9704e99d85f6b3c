/*
 * Builds and starts a private PostgreSQL server for tests and takes it down again with the
 * object's life. The constructor does the work in order: find the binaries, make a directory, pick
 * a port, run initdb, start the server. It stops at the first step that fails and leaves the
 * reason in problem_, so callers check running() before they use address() or createDatabase().
 * The fields filled on the way tell the destructor how much there is to undo.
 */
#pragma once

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "server/ChildProcess.h"

// A throwaway PostgreSQL cluster: initdb in a temporary directory, a server on 127.0.0.1 at a free
// port, everything stopped and removed when dropped. Run as "nobody" when we are root, since
// PostgreSQL refuses to run as root.
class PostgresCluster {
public:
    // Throws nothing of its own on failure: an early return leaves problem_ set and pgCtl_ empty.
    // pgCtl_ is filled in last, after a successful start, and that is what makes the destructor
    // run the stop command.
    PostgresCluster() {
        std::string binaries = findBinaries();
        if (binaries.empty()) {
            problem_ = "the PostgreSQL server binaries (initdb, pg_ctl) are not installed";
            return;
        }
        std::optional<ChildProcess::Identity> identity = ChildProcess::unprivilegedWhenRoot();
        // "nobody" must reach the directory: a private TMPDIR of root's would not let it.
        std::filesystem::path temporary = identity ? std::filesystem::path("/tmp") : std::filesystem::temp_directory_path();
        std::string pattern = (temporary / "hordefire-pg-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable string, and directory_
        // takes the result only on success. From then on the destructor removes the directory,
        // even if a later step fails.
        if (!mkdtemp(pattern.data())) {
            problem_ = "cannot make a temporary directory";
            return;
        }
        directory_ = pattern;
        // mkdtemp makes the directory with access for its owner alone, so ownership has to change
        // before initdb runs as the other user.
        if (identity && chown(directory_.c_str(), identity->user, identity->group) != 0) {
            problem_ = "cannot hand the cluster directory to nobody";
            return;
        }
        port_ = freePort();
        std::string data = directory_ + "/data";
        std::string log = directory_ + "/initdb.log";
        // "-A trust" accepts connections without a password, which is why address() carries none.
        // "--no-sync" skips flushing to disk, since the data is thrown away anyway.
        if (run({binaries + "/initdb", "-D", data, "-U", "hordefire", "-A", "trust", "-E", "UTF8", "--no-sync"},
                identity, log) != 0) {
            problem_ = "initdb failed, see " + log;
            return;
        }
        // "-k" puts the Unix socket into the cluster's own directory, because the default one may
        // not be writable for this user.
        std::string options = "-p " + std::to_string(port_) + " -k " + directory_ +
                              " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=300 -c shared_buffers=16MB";
        // "-w" waits up to 60 seconds for the server to accept connections, so exit code 0 means
        // clients can connect. "-l" gives the server its own log; otherwise it would hold pg_ctl's
        // standard output open after pg_ctl ends.
        if (run({binaries + "/pg_ctl", "-D", data, "-o", options, "-l", directory_ + "/server.log", "-w", "-t", "60",
                 "start"},
                identity, log) != 0) {
            problem_ = "the PostgreSQL server did not start, see " + directory_ + "/server.log";
            return;
        }
        pgCtl_ = binaries + "/pg_ctl";
        dataDirectory_ = data;
        identity_ = identity;
    }
    ~PostgresCluster() {
        // Immediate mode skips the orderly shutdown, whose result would be deleted at once. "-w"
        // makes the stop finish before the files are removed below.
        if (!pgCtl_.empty()) run({pgCtl_, "-D", dataDirectory_, "-m", "immediate", "-w", "stop"}, identity_, "/dev/null");
        if (!directory_.empty()) {
            // The overload with an error code reports failure without throwing, which matters
            // inside a destructor.
            std::error_code error;
            std::filesystem::remove_all(directory_, error);
        }
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool running() const { return problem_.empty(); }
    // Why the cluster is not running.
    const std::string& problem() const { return problem_; }
    std::string address(const std::string& database = "postgres") const {
        return "postgresql://hordefire@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }

    // Makes an empty database in the cluster; true on success.
    bool createDatabase(const std::string& name) const {
        // Needs a running cluster, since the folder is taken from pgCtl_: ".../16/bin/pg_ctl"
        // gives ".../16/bin".
        std::string binaries = std::filesystem::path(pgCtl_).parent_path().string();
        return run({binaries + "/createdb", "-h", "127.0.0.1", "-p", std::to_string(port_), "-U",
                    "hordefire", name},
                   identity_, "/dev/null") == 0;
    }

    // The newest installed PostgreSQL's binary folder, or empty.
    static std::string findBinaries() {
        std::vector<std::string> found;
        // With an error code, a missing folder yields an empty range and so an empty result
        // instead of an exception.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error))
            if (std::filesystem::exists(entry.path() / "bin" / "initdb")) found.push_back((entry.path() / "bin").string());
        // Length is compared first so that whole-number folders order by value: ".../9/bin" comes
        // before ".../10/bin", where plain text order would put 9 last.
        std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        return found.empty() ? "" : found.back();
    }

private:
    // Discards the command's lines until there are no more, then waits and returns its exit code.
    static int run(const std::vector<std::string>& command, std::optional<ChildProcess::Identity> identity,
                   const std::string& log) {
        ChildProcess process(command, identity, log);
        while (process.readLine()) {
        }
        return process.wait();
    }

    // Binding to port 0 lets the kernel choose a port, and getsockname reads back which one. The
    // socket is closed again so the server can bind the number. Returns 0 if either call fails.
    static int freePort() {
        int socketFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        close(socketFd);
        return port;
    }

    std::string directory_;
    std::string dataDirectory_;
    std::string pgCtl_;
    std::optional<ChildProcess::Identity> identity_;
    std::string problem_;
    int port_ = 0;
};
