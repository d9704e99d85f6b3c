/*
 * Builds one HTTP request per call and wraps the caller's handler with the spinner, the failure
 * toast and the upkeep of the target. Both get and post end in send, which takes the address from
 * a shared pair of base URLs. Those bases are read as each request is built, so changing them
 * affects later requests only.
 */
#include "startup/ServiceRequest.h"

#include "engine/HttpClient.h"
#include "engine/Ref.h"
#include "startup/AndroidInterface.h"
#include "startup/BuildSettings.h"

namespace {

struct ServiceHosts {
    std::string date = BuildSettings::kDateServiceHost;
    std::string game = BuildSettings::kGameServiceHost;
};

// Built on the first call, so the bases start out as the build settings unless setServicesUrl
// replaces them.
ServiceHosts& hosts() {
    static ServiceHosts current;
    return current;
}

void send(HttpRequest::Type type, ServiceRequest::Service service, const std::string& pathAndQuery,
          const std::string* body, ServiceRequest::Handler handler, ServiceRequest::Options options) {
    HttpRequest request;
    request.setRequestType(type);
    request.setUrl(ServiceRequest::address(service, pathAndQuery));
    if (body != nullptr) request.setRequestData(*body);
    // The tag is the path without its query: "TopList?flag=1" gives "TopList". Without a '?', find
    // returns npos and substr keeps the whole string.
    request.setTag(pathAndQuery.substr(0, pathAndQuery.find('?')));
    // The answer comes after this function has returned, so the target is held from here until the
    // callback releases it, after the handler has run.
    if (options.target != nullptr) options.target->retain();
    request.setResponseCallback([handler = std::move(handler), options](const HttpResponse& response) {
        AndroidInterface* host = AndroidInterface::getInstance();
        if (options.playerWaits) host->dismissProgressDialog();
        ServiceRequest::Answer answer{response.isSucceed(), response.getResponseData()};
        if (!answer.succeeded && options.playerWaits)
            host->showToast(host->localText(ServiceRequest::kFailedTextKey).c_str());
        if (handler) handler(answer);
        if (options.target != nullptr) options.target->release();
    });
    // Shown before the request is handed over, so the callback's dismiss can't come ahead of it.
    if (options.playerWaits) AndroidInterface::getInstance()->showProgressDialog();
    // The client applies its connect time-out when a transfer starts; every request of the game
    // uses the same one, so setting it each time is enough.
    HttpClient* client = HttpClient::getInstance();
    client->setTimeoutForConnect(ServiceRequest::kConnectTimeoutSeconds);
    client->send(request);
}

}  // namespace

void ServiceRequest::get(Service service, const std::string& pathAndQuery, Handler handler, Options options) {
    send(HttpRequest::Type::Get, service, pathAndQuery, nullptr, std::move(handler), options);
}

void ServiceRequest::post(Service service, const std::string& path, const std::string& body, Handler handler,
                          Options options) {
    send(HttpRequest::Type::Post, service, path, &body, std::move(handler), options);
}

void ServiceRequest::setServicesUrl(const std::string& url) {
    std::string base = url;
    if (base.empty() || base.back() != '/') base += '/';
    hosts().date = base;
    hosts().game = base;
}

void ServiceRequest::useBuildSettings() { hosts() = ServiceHosts(); }

std::string ServiceRequest::address(Service service, const std::string& pathAndQuery) {
    return (service == Service::Date ? hosts().date : hosts().game) + pathAndQuery;
}
