/*
 * Runs HTTP transfers on one worker thread with a libcurl multi handle and brings the answers to
 * the main thread. send queues a copy of the request and wakes the worker; run starts what has
 * arrived, drives the transfers and passes finished ones to finishTransfer, which queues the
 * answer and asks the scheduler for dispatchCompletions. mutex_ guards what the threads exchange,
 * while the worker uses the multi handle without it, so shutdown joins the worker before cleaning
 * that handle up.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <memory>

#include "engine/Director.h"
#include "engine/Scheduler.h"

// Everything one running request needs; lives from curl_multi_add_handle to its completion.
struct HttpClient::Transfer {
    explicit Transfer(const HttpRequest& request)
        : callback(request.getResponseCallback()), response(request.getTag(), request.getUrl()) {}
    ~Transfer() {
        curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }

    CURL* easy = nullptr;
    // curl does not copy this list, so it has to live as long as the transfer.
    curl_slist* headers = nullptr;
    HttpRequest::Callback callback;
    HttpResponse response;
    // curl writes here through a plain pointer, so a Transfer must not move. An empty first byte
    // means curl gave no details.
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

// Called by curl on the worker for each piece of the body. A total of exactly kMaxBodyBytes still
// passes.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    size_t bytes = size * count;
    // Taking less than offered makes curl end the transfer as a write error.
    if (body->size() + bytes > HttpClient::kMaxBodyBytes) return 0;
    body->append(data, bytes);
    return bytes;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    static HttpClient client;
    return &client;
}

// The Director is made first so that it outlives the client, whose worker may still post to its
// scheduler while the client shuts down at exit.
HttpClient::HttpClient() : scheduler_(Director::getInstance()->getScheduler()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient() {
    shutdown();
    curl_global_cleanup();
}

void HttpClient::send(const HttpRequest& request) {
    std::lock_guard lock(mutex_);
    // A thread stays joinable until it is joined, so a second worker is not started beside the
    // first.
    if (!worker_.joinable()) {
        multi_ = curl_multi_init();
        if (!multi_) {
            HttpResponse response(request.getTag(), request.getUrl());
            response.error_ = "cannot start the HTTP worker";
            completions_.push_back({request.getResponseCallback(), std::move(response)});
            return;
        }
        // Cleared before the thread starts, or a worker started after shutdown would leave at its
        // first check.
        stopping_ = false;
        worker_ = std::thread(&HttpClient::run, this);
    }
    pending_.push_back(request);
    // Ends the worker's poll early; libcurl allows this call from another thread.
    curl_multi_wakeup(multi_);
}

void HttpClient::shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) {
            completions_.clear();
            // Raised even without a worker, so a dispatch in progress stops here too.
            ++generation_;
            return;
        }
        stopping_ = true;
        pending_.clear();
        curl_multi_wakeup(multi_);
    }
    // Joined with the lock released: the worker needs mutex_ to see stopping_, and holding it here
    // would deadlock.
    worker_.join();
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
    std::lock_guard lock(mutex_);
    // Answers queued before stopping_ was set are still here and must be dropped.
    completions_.clear();
    ++generation_;
}

int HttpClient::dispatchCompletions() {
    std::vector<Completion> ready;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but run without it, so that a callback can call send, which
        // locks mutex_ itself.
        ready.swap(completions_);
    }
    // If the second of three callbacks calls shutdown, the third finds a new generation and is
    // skipped, and the result is 2.
    uint64_t generation = generation_;
    int delivered = 0;
    for (auto& completion : ready) {
        // A callback may shut the client down; the answers after it are cancelled with the rest.
        if (generation_ != generation) break;
        if (completion.callback) completion.callback(completion.response);
        ++delivered;
    }
    return delivered;
}

std::string HttpClient::escape(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.data(), int(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

void HttpClient::run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    while (true) {
        std::deque<HttpRequest> arrived;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            arrived.swap(pending_);
        }
        startTransfers(arrived);

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            // The pointer stored with CURLOPT_PRIVATE leads from curl's handle back to its
            // Transfer.
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            finishTransfer(transfer, message->data.result);
        }
        // Sleeps until a transfer has activity, a wakeup arrives or a second has passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Cancelled: whatever is still running is dropped without an answer.
    for (Transfer* transfer : active_) {
        // The handle leaves the multi handle before the Transfer's destructor cleans it up.
        curl_multi_remove_handle(multi, transfer->easy);
        delete transfer;
    }
    active_.clear();
}

void HttpClient::startTransfers(std::deque<HttpRequest>& requests) {
    CURLM* multi = static_cast<CURLM*>(multi_);
    for (const HttpRequest& request : requests) {
        auto transfer = std::make_unique<Transfer>(request);
        CURL* easy = transfer->easy = curl_easy_init();
        if (!easy) {
            finishTransfer(transfer.release(), CURLE_FAILED_INIT);
            continue;
        }
        curl_easy_setopt(easy, CURLOPT_URL, request.getUrl().c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for timeouts, which does not suit a program with threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long(connectTimeoutSeconds_));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, long(readTimeoutSeconds_));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        // Refuses a body whose announced size is too large; appendBody does the counting when no
        // size is announced.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->response.body_);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (request.getRequestType() == HttpRequest::Type::Post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // Set before the body is copied, since curl copies this many bytes; without it the
            // copy would stop at the first zero byte.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.getRequestData().size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.getRequestData().data());
            if (!request.getContentType().empty())
                transfer->headers =
                    curl_slist_append(transfer->headers, ("Content-Type: " + request.getContentType()).c_str());
        }
        for (const auto& header : request.getHeaders())
            transfer->headers = curl_slist_append(transfer->headers, header.c_str());
        if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            // Goes through finishTransfer so that the caller gets an answer for a request that
            // could not start.
            finishTransfer(transfer.release(), CURLE_FAILED_INIT);
            continue;
        }
        active_.insert(transfer.release());  // until it finishes or is cancelled
    }
}

void HttpClient::finishTransfer(Transfer* transfer, int curlResult) {
    std::unique_ptr<Transfer> owned(transfer);
    // Erasing does nothing for a transfer that failed before it entered active_.
    active_.erase(transfer);
    long code = 0;
    if (owned->easy) {
        curl_easy_getinfo(owned->easy, CURLINFO_RESPONSE_CODE, &code);
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), owned->easy);
    }
    std::string error;
    if (curlResult != CURLE_OK) error = owned->error[0] ? owned->error : curl_easy_strerror(CURLcode(curlResult));
    // A transfer that breaks off after a 200 status still reports 0. A complete 404 keeps its
    // code, with succeeded_ false and no error text.
    owned->response.responseCode_ = curlResult == CURLE_OK ? code : 0;
    owned->response.succeeded_ = curlResult == CURLE_OK && code >= 200 && code < 300;
    owned->response.error_ = error;
    if (curlResult == CURLE_WRITE_ERROR || curlResult == CURLE_FILESIZE_EXCEEDED) {
        owned->response.body_.clear();
        owned->response.error_ = "the answer is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    }

    std::lock_guard lock(mutex_);
    // Read under the lock, so no answer is queued once shutdown has set the flag.
    if (stopping_) return;
    completions_.push_back({std::move(owned->callback), std::move(owned->response)});
    // One nudge per batch: the dispatch collects whatever has arrived by the time it runs.
    if (completions_.size() == 1)
        scheduler_->performFunctionInMainThread([] { HttpClient::getInstance()->dispatchCompletions(); });
}
