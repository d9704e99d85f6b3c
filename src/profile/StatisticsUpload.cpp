#include "profile/StatisticsUpload.h"

#include "engine/HttpClient.h"

#include "startup/BuildSettings.h"

namespace {
std::string& serviceHost() {
    static std::string host = BuildSettings::kGameServiceHost;
    return host;
}
}  // namespace

void StatisticsUpload::setServiceHost(const std::string& host) { serviceHost() = host; }

std::string StatisticsUpload::getEndpoint() { return serviceHost() + kPath; }

void StatisticsUpload::send(const std::string& body) {
    HttpRequest request;
    request.setRequestType(HttpRequest::Type::Post);
    request.setUrl(getEndpoint());
    request.setRequestData(body);
    request.setTag(kPath);
    // The client applies its connect time-out when a transfer starts, so it cannot be changed
    // back right after sending; every request of the game uses the same short time-out.
    HttpClient* client = HttpClient::getInstance();
    client->setTimeoutForConnect(kConnectTimeoutSeconds);
    client->send(request);
}
