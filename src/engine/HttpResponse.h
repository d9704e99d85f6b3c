#pragma once

#include <string>

// The answer to one request, handed to the request's callback on the main thread.
class HttpResponse {
public:
    HttpResponse(std::string tag, std::string url) : tag_(std::move(tag)), url_(std::move(url)) {}

    // True when the server answered with a 2xx status.
    bool isSucceed() const { return succeeded_; }
    // The HTTP status; 0 when no answer arrived (refused, timed out, cancelled).
    long getResponseCode() const { return responseCode_; }
    // The body as received (also for error statuses such as 404).
    const std::string& getResponseData() const { return body_; }
    // Why the transfer failed, empty otherwise or when the server simply answered with an error status.
    const std::string& getErrorBuffer() const { return error_; }
    const std::string& getTag() const { return tag_; }
    const std::string& getUrl() const { return url_; }

private:
    friend class HttpClient;

    std::string tag_;
    std::string url_;
    bool succeeded_ = false;
    long responseCode_ = 0;
    std::string body_;
    std::string error_;
};
