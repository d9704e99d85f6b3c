#pragma once

#include <string>

// Sends the statistics text to the statistics service; nobody waits for or reads the answer.
class StatisticsUpload {
public:
    static constexpr const char* kPath = "StatData";
    static constexpr int kConnectTimeoutSeconds = 12;

    static void send(const std::string& body);

    // Scheme and host ("http://host:port/"); a build setting, replaceable for tests.
    static void setServiceHost(const std::string& host);
    static std::string getEndpoint();
};
