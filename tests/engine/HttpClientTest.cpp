/*
 * Drives the HTTP client against a small server on the loopback address and checks what reaches
 * the caller. A request goes out through send, and its callback runs later, when the test's thread
 * calls dispatchCompletions or the Director's mainLoop. The callback stores the outcome in the
 * fixture's answer, which the tests then read. The server listens on a thread of its own, and its
 * slow page holds its reply back until released, so that a timeout or a shutdown in the middle of
 * a request can be brought about on purpose.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/Director.h"
#include "engine/HttpClient.h"

namespace {

using namespace std::chrono_literals;

// A real server on 127.0.0.1 with the answers the tests need.
class LocalServer {
public:
    LocalServer() {
        server_.Get("/GetDate", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("20261223081500", "text/plain");
        });
        server_.Post("/StatData", [](const httplib::Request& request, httplib::Response& response) {
            // Echoes the content type and the body, so the test can tell from the answer what was
            // really sent.
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // Reports the arrival to waitForSlowRequest, then holds the reply until releaseSlow.
            // The wait gives up the mutex meanwhile, so releaseSlow can take it, and ends after
            // ten seconds even if nobody releases it.
            std::unique_lock lock(mutex_);
            slowArrived_ = true;
            arrived_.notify_all();
            released_.wait_for(lock, 10s, [this] { return slowReleased_; });
            response.set_content("late", "text/plain");
        });
        // An endless body without a length, and a huge one that says its length up front.
        server_.Get("/endless", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'x');
                // Passing on the result of the write lets a failed write end a body that has no
                // end of its own.
                return sink.write(block.data(), block.size());
            });
        });
        server_.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
            // One byte past the cap is the smallest body that has to be refused.
            response.set_content(std::string(HttpClient::kMaxBodyBytes + 1, 'x'), "text/plain");
        });
        // The system picks a free port, which url() then puts into every address.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // bind_to_any_port already listens: early connections wait in the backlog.
    }
    ~LocalServer() {
        // A handler still held in the slow page must be let go first, or shutting the server down
        // would wait for it.
        releaseSlow();
        // A stop that comes before the listening loop has started would leave the loop waiting for ever.
        for (int wait = 0; wait < 5000 && !server_.is_running(); ++wait) std::this_thread::sleep_for(1ms);
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void waitForSlowRequest() {
        std::unique_lock lock(mutex_);
        // The flag covers a request that came in before this call, whose notification would
        // otherwise be missed.
        arrived_.wait_for(lock, 10s, [this] { return slowArrived_; });
    }
    void releaseSlow() {
        std::lock_guard lock(mutex_);
        slowReleased_ = true;
        released_.notify_all();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Guards both flags, which the server's handler and the test's thread share.
    std::mutex mutex_;
    std::condition_variable arrived_, released_;
    bool slowArrived_ = false, slowReleased_ = false;
};

// A port on 127.0.0.1 where nobody listens.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed address leaves the port at 0, so the system chooses a free one and getsockname
    // reads it back. The socket never listens and is closed again, so a connection to that port is
    // refused.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// What the callback saw, copied into values of its own so the tests can read it after the callback
// has returned. The code starts at -1 to keep an unset answer apart from 0, which stands for a
// request that got no HTTP status.
struct Answer {
    bool succeeded = false;
    long code = -1;
    std::string body, tag, error;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The callbacks point to this fixture while the client is a singleton that outlives it, so
        // nothing may stay in flight when the fixture goes.
        client->shutdown();
        // The timeouts belong to the shared client too: the one second set by the timeout test
        // would otherwise carry over into later tests.
        client->setTimeoutForConnect(30);
        client->setTimeoutForRead(60);
    }

    HttpRequest request(const std::string& url, const std::string& tag) {
        HttpRequest request;
        request.setUrl(url);
        request.setTag(tag);
        request.setResponseCallback([this](const HttpResponse& response) {
            answer = Answer{response.isSucceed(), response.getResponseCode(), response.getResponseData(),
                            response.getTag(), response.getErrorBuffer(), std::this_thread::get_id()};
        });
        return request;
    }

    // Plays the main loop: collects answers on this thread until one arrived (or gives up).
    void pumpUntilAnswered() {
        // At most 2000 rounds of 5 ms, about ten seconds.
        for (int frame = 0; frame < 2000 && !answer; ++frame) {
            client->dispatchCompletions();
            if (!answer) std::this_thread::sleep_for(5ms);
        }
        ASSERT_TRUE(answer) << "no answer arrived";
    }

    LocalServer server;
    HttpClient* client = HttpClient::getInstance();
    // Empty until a callback runs, so it serves both to wait for an answer and to prove that none
    // came.
    std::optional<Answer> answer;
};

}  // namespace

TEST_F(HttpClientTest, GetDeliversTheBodyOnTheMainThread) {
    client->send(request(server.url("/GetDate"), "date"));
    EXPECT_FALSE(answer);  // nothing runs before the main loop collects it
    pumpUntilAnswered();
    EXPECT_TRUE(answer->succeeded);
    EXPECT_EQ(answer->code, 200);
    EXPECT_EQ(answer->body, "20261223081500");
    EXPECT_EQ(answer->tag, "date");
    EXPECT_EQ(answer->thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, FrameLoopDeliversTheAnswerInsideAFrame) {
    client->send(request(server.url("/GetDate"), "date"));
    Director* director = Director::getInstance();
    for (int frame = 0; frame < 2000 && !answer; ++frame) {
        // Nothing here calls dispatchCompletions: the frame loop has to do the collecting by
        // itself.
        director->mainLoop(1.0f / 60);
        if (!answer) std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "20261223081500");
    EXPECT_EQ(answer->thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, PostSendsBodyBytesAndContentType) {
    HttpRequest post = request(server.url("/StatData"), "stats");
    post.setRequestType(HttpRequest::Type::Post);
    // The length is given because a plain literal would end at the zero byte; the ten bytes
    // include it. The echo below is 24 bytes of content type, the bar and these 10, so 35.
    post.setRequestData(std::string("a=1&b=\0two", 10));
    post.setContentType("application/octet-stream");
    client->send(post);
    pumpUntilAnswered();
    EXPECT_TRUE(answer->succeeded);
    EXPECT_EQ(answer->body, std::string("application/octet-stream|a=1&b=\0two", 35));
    EXPECT_EQ(answer->thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, ErrorStatusIsAFailureWithItsCodeAndBody) {
    client->send(request(server.url("/missing"), "missing"));
    pumpUntilAnswered();
    EXPECT_FALSE(answer->succeeded);
    EXPECT_EQ(answer->code, 404);
    EXPECT_EQ(answer->body, "no such page");
    EXPECT_EQ(answer->thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, AnAnswerPastTheSizeCapIsAFailureWithoutBody) {
    for (const char* path : {"/endless", "/huge"}) {
        // Without this the second round would find the first path's answer and stop waiting at
        // once.
        answer.reset();
        client->send(request(server.url(path), path));
        pumpUntilAnswered();
        EXPECT_FALSE(answer->succeeded) << path;
        EXPECT_EQ(answer->body, "") << path;
        EXPECT_NE(answer->error, "") << path;
    }
}

TEST_F(HttpClientTest, RefusedConnectionIsAFailureWithoutCode) {
    client->send(request("http://127.0.0.1:" + std::to_string(closedPort()) + "/GetDate", "refused"));
    pumpUntilAnswered();
    EXPECT_FALSE(answer->succeeded);
    EXPECT_EQ(answer->code, 0);
    EXPECT_FALSE(answer->error.empty());
    EXPECT_EQ(answer->thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, SlowServerTimesOut) {
    // The slow page holds its reply for up to ten seconds, so a limit of one second runs out
    // first, before any status has arrived.
    client->setTimeoutForRead(1);
    client->send(request(server.url("/slow"), "slow"));
    pumpUntilAnswered();
    EXPECT_FALSE(answer->succeeded);
    EXPECT_EQ(answer->code, 0);
    EXPECT_EQ(answer->tag, "slow");
    EXPECT_EQ(answer->thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, OnlyHttpAddressesAreFetched) {
    // Another scheme must come back through the callback like any other failure, with no file
    // content in the body.
    client->send(request("file:///etc/hostname", "file"));
    pumpUntilAnswered();
    EXPECT_FALSE(answer->succeeded);
    EXPECT_EQ(answer->body, "");
}

TEST_F(HttpClientTest, ShutdownCancelsRunningRequestsWithoutACallback) {
    client->send(request(server.url("/slow"), "slow"));
    // The server would answer this one at once, yet its callback must not run after the shutdown
    // either.
    client->send(request(server.url("/GetDate"), "queued"));
    // Makes sure the first request has reached the server, so that shutdown meets one that is
    // really running.
    server.waitForSlowRequest();
    client->shutdown();  // returns although the server has not answered
    server.releaseSlow();
    // Leaves time for a stray answer to turn up before checking that there is none.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(client->dispatchCompletions(), 0);
    EXPECT_FALSE(answer);

    // The client starts again for the next request.
    client->send(request(server.url("/GetDate"), "again"));
    pumpUntilAnswered();
    EXPECT_EQ(answer->tag, "again");
}

TEST_F(HttpClientTest, AnswersNotYetDispatchedAreDroppedAtShutdown) {
    client->send(request(server.url("/GetDate"), "undelivered"));
    std::this_thread::sleep_for(200ms);  // answered by now, or cancelled below: no callback either way
    client->shutdown();
    EXPECT_EQ(client->dispatchCompletions(), 0);
    EXPECT_FALSE(answer);
}

TEST(HttpClientEscape, QueryValuesArePercentEncoded) {
    // The accented letter is two bytes in UTF-8, C3 and A9, each escaped by itself, and a space
    // becomes %20 rather than a plus. The characters of the next check must pass unchanged.
    EXPECT_EQ(HttpClient::escape("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(HttpClient::escape("Zed_01.-~"), "Zed_01.-~");
}
