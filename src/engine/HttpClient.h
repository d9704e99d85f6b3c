#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

class Scheduler;

// Asynchronous HTTP GET and POST. Requests go to one worker thread that runs them with libcurl
// (several at once); every answer waits in a queue until the main thread collects it with
// dispatchCompletions(), so callbacks never run on the worker. When answers arrive the worker asks
// the Director's scheduler to run dispatchCompletions() inside the next frame; tests without a
// frame loop call it themselves. Only http and https addresses are fetched; redirects are not
// followed. An answer body larger than kMaxBodyBytes ends the transfer as a failure with no body.
class HttpClient {
public:
    // Far above any answer the game reads; an endless or huge body cannot fill memory.
    static constexpr size_t kMaxBodyBytes = 1024 * 1024;

    static HttpClient* getInstance();

    // Queues the request; its callback gets the answer on the main thread. Starts the worker when
    // it is not running (also again after shutdown()).
    void send(const HttpRequest& request);

    // Seconds allowed to establish the connection (default 30) and for the whole transfer
    // (default 60); they apply to requests sent afterwards.
    void setTimeoutForConnect(int seconds) { connectTimeoutSeconds_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeoutSeconds_; }
    void setTimeoutForRead(int seconds) { readTimeoutSeconds_ = seconds; }
    int getTimeoutForRead() const { return readTimeoutSeconds_; }

    // Runs the callbacks of the answers that have arrived, on the calling thread (the main thread).
    // Returns how many ran.
    int dispatchCompletions();

    // Cancels queued and running requests at once, waits for the worker to end and drops answers
    // not yet dispatched: no callback runs for them, now or later.
    void shutdown();

    // Percent-encodes text for use inside a query value ("a b&c" -> "a%20b%26c").
    static std::string escape(const std::string& text);

private:
    struct Completion {
        HttpRequest::Callback callback;
        HttpResponse response;
    };
    struct Transfer;

    HttpClient();
    ~HttpClient();
    void run();
    void startTransfers(std::deque<HttpRequest>& requests);
    void finishTransfer(Transfer* transfer, int curlResult);

    std::atomic<int> connectTimeoutSeconds_{30};
    std::atomic<int> readTimeoutSeconds_{60};

    std::mutex mutex_;  // guards pending_, stopping_ and completions_
    std::deque<HttpRequest> pending_;
    std::vector<Completion> completions_;
    bool stopping_ = false;
    std::atomic<uint64_t> generation_{0};
    Scheduler* scheduler_;  // hands the dispatch over to the main thread

    void* multi_ = nullptr;                 // the libcurl multi handle, kept out of this header
    std::unordered_set<Transfer*> active_;  // touched by the worker only
    std::thread worker_;
};
