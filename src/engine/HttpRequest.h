#pragma once

#include <functional>
#include <string>
#include <vector>

class HttpResponse;

// One request for the HTTP client: method, full address, body bytes for a POST, a tag the caller
// recognises its answer by, and the handler the answer is delivered to on the main thread.
// A plain value: the client keeps its own copy, so the caller may drop it after send().
class HttpRequest {
public:
    enum class Type { Get, Post };
    using Callback = std::function<void(const HttpResponse&)>;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }

    void setRequestData(const char* data, size_t size) { body_.assign(data, size); }
    void setRequestData(const std::string& body) { body_ = body; }
    const std::string& getRequestData() const { return body_; }

    // Sent as "Content-Type" with a POST body; empty sends curl's default form type.
    void setContentType(const std::string& contentType) { contentType_ = contentType; }
    const std::string& getContentType() const { return contentType_; }

    // Extra header lines, each "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getResponseCallback() const { return callback_; }

private:
    Type type_ = Type::Get;
    std::string url_;
    std::string body_;
    std::string contentType_;
    std::vector<std::string> headers_;
    std::string tag_;
    Callback callback_;
};
