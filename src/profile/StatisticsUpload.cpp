#include "profile/StatisticsUpload.h"

#include "startup/ServiceRequest.h"

void StatisticsUpload::send(const std::string& body) {
    // A failed upload only waits for the next one: no spinner, no toast, no handler.
    ServiceRequest::post(ServiceRequest::Service::Game, kPath, body, nullptr, ServiceRequest::Options{});
}
