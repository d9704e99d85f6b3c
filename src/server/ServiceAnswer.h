#pragma once

#include <string>

// What the server sends back for one request.
struct ServiceAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};
