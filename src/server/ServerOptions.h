#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of hordefire-server.
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8711;
    // A file path (SQLite) or a "postgresql://" address.
    std::string database = "hordefire-server.db";
    std::string keywordFile = HORDEFIRE_KEYWORDS_FILE;
    std::string accessLog = "-";
    int64_t deviceRequestsPerMinute = 120;
    int64_t addressRequestsPerMinute = 1200;
    int threads = 64;
    // Database connections: SQLite's readers (its one writer aside) or PostgreSQL's in all; 0 for
    // the backend's default.
    int connections = 0;
    std::optional<std::string> fixedDay;
    bool help = false;

    bool usesPostgres() const;

    // Fills the options from argv; on a bad or unknown option returns false with a one-line reason.
    static bool parse(const std::vector<std::string>& arguments, ServerOptions& options, std::string& error);
    static const char* usage();
};
