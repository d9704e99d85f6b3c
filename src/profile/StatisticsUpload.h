#pragma once

#include <string>

#include "wire/ServiceWire.h"

// Sends the statistics text to the statistics service; nobody waits for or reads the answer.
class StatisticsUpload {
public:
    static constexpr const char* kPath = ServiceWire::kStatDataPath;

    static void send(const std::string& body);
};
