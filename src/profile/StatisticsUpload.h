#pragma once

#include <string>

// Sends the statistics text to the statistics service; nobody waits for or reads the answer.
class StatisticsUpload {
public:
    static constexpr const char* kPath = "StatData";

    static void send(const std::string& body);
};
