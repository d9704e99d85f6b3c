// What a public service refuses: bad names, out-of-bounds values, unknown games and boards, and
// more requests than the rate limit allows.
#include "server/ServerBackends.h"

namespace {

class RequestRefusalTest : public ServerBackendTest {};

// Sixteen characters but 48 bytes in UTF-8, so it tells a limit on characters from a limit on
// bytes.
const std::string kSixteenHan = "一二三四五六七八九十一二三四五六";

// The refused uploads share one device and one board, so a missing rank after the loop shows that
// none of them was stored. The accepted upload has to come last, because it gives that same device
// a score.
TEST_P(RequestRefusalTest, BadUploadsAndQueriesAreRefusedAndStoreNothing) {
    ServerProcess& server = database().server("refusals");
    ASSERT_TRUE(server.running());
    // A complete upload apart from score and name, so the cases built on it differ from a good
    // request only in what they append.
    const std::string base = "/UploadScore?deviceId=refused&gameId=10001&topId=101&exp=5";
    struct Case {
        const char* what;
        std::string path;
        int status;
    };
    // A name the player could type is refused with status 200 and an explanation in the body;
    // wrong, missing, doubled or unknown values get 400.
    const Case refused[] = {
        {"forbidden word", base + "&score=10&name=xxadminxx", 200},
        {"forbidden word in Chinese", base + "&score=10&name=%E5%AE%98%E6%96%B9", 200},
        {"seventeen characters", base + "&score=10&name=" + httplib::detail::encode_query_param(kSixteenHan + "x"), 200},
        {"empty name", base + "&score=10&name=", 200},
        {"invalid UTF-8", base + "&score=10&name=%C3%28", 200},
        {"control character", base + "&score=10&name=a%0Ab", 200},
        {"negative score", base + "&score=-1&name=ok", 400},
        {"score beyond bounds", base + "&score=100000001&name=ok", 400},
        {"score not a number", base + "&score=1e5&name=ok", 400},
        {"no name", base + "&score=10", 400},
        {"two scores", base + "&score=10&score=20&name=ok", 400},
        {"unknown game", "/UploadScore?deviceId=refused&gameId=10002&topId=101&exp=5&score=10&name=ok", 400},
        {"unknown board", "/UploadScore?deviceId=refused&gameId=10001&topId=102&exp=5&score=10&name=ok", 400},
        {"malformed device", "/UploadScore?deviceId=a%20b&gameId=10001&topId=101&exp=5&score=10&name=ok", 400},
        {"no device", "/UploadScore?gameId=10001&topId=101&exp=5&score=10&name=ok", 400},
        {"board flag 3", "/TopList?deviceId=refused&gameId=10001&topId=101&flag=3", 400},
        {"reward flag 0", "/GetTopListReward?gameId=10001&deviceId=refused&topId=101&flag=0", 400},
    };
    for (const Case& request : refused) {
        JsonAnswer answer = getJson(server, request.path);
        EXPECT_EQ(answer.status, request.status) << request.what;
        // Result "1" with a message marks the refusal under both statuses, so the status alone
        // would not tell a refused name from a stored score.
        EXPECT_EQ(answer.body["result"], "1") << request.what;
        EXPECT_NE(answer.body["msg"].asString(), "") << request.what;
    }
    JsonAnswer board = getJson(server, "/TopList?deviceId=refused&gameId=10001&topId=101&flag=0");
    EXPECT_TRUE(board.body["myRank"]["rank"].isNull());

    // One character fewer than the refused seventeen: the limit itself is still allowed.
    JsonAnswer sixteen = getJson(server, base + "&score=10&name=" + httplib::detail::encode_query_param(kSixteenHan));
    EXPECT_EQ(sixteen.body["result"], "0");
}

// A server under its own name carries the low limit, so the other tests' requests are not counted
// against it. Both devices call from the loopback address, so the final 200 shows that one
// device's excess does not block another.
TEST_P(RequestRefusalTest, OneDeviceOverItsRateLimitGets429AndOthersGoOn) {
    ServerProcess& server = database().server("limited", {"--device-rate", "3", "--address-rate", "0"});
    ASSERT_TRUE(server.running());
    auto status = [&](const std::string& device) {
        // No answer at all becomes 0, which counts neither as a 429 nor as the expected 200.
        httplib::Result result = server.client().Get(("/TopList?deviceId=" + device + "&gameId=10001&topId=101&flag=0").c_str());
        return result ? result->status : 0;
    };
    // Ten requests: however a minute's edge splits them, one part has more than three.
    int limited = 0;
    for (int i = 0; i < 10; ++i) limited += status("eager") == 429;
    // Within a single minute 3 requests pass and 7 are refused. Split evenly by the minute's edge,
    // 5 and 5 give 2 + 2 = 4 refusals, so the bound of 2 holds with room to spare.
    EXPECT_GE(limited, 2);
    EXPECT_EQ(status("patient"), 200);
}

TEST(ServerProcessTest, StopsCleanlyOnSigtermAndRefusesBadOptions) {
    TemporaryDirectory files;
    ServerProcess server(files.path() + "services.db");
    ASSERT_TRUE(server.running());
    httplib::Result health = server.client().Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(server.stop(), 0);
    // The constructor already took the line with the address, so this is the next one the server
    // printed, and it can still be read after the process has ended.
    EXPECT_EQ(server.readLine(), "hordefire-server stopped");

    // The shell splits each string into option and value. Exit code 2 stands for a bad command
    // line, such as month 13 or an address without a port, while the database that cannot be
    // opened below gives 1.
    for (const char* option : {"--listen 127.0.0.1", "--today 20261301", "--threads 0", "--connections 0", "--frobnicate 1"}) {
        std::string command = std::string(HORDEFIRE_SERVER_BINARY) + " " + option + " >/dev/null 2>&1";
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2) << option;
    }
    std::string unreadable = std::string(HORDEFIRE_SERVER_BINARY) + " --database " + files.path() +
                             "missing/dir/services.db >/dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(unreadable.c_str())), 1);
}

// Runs the tests of the fixture once per backend; the ServerProcessTest above stands outside it
// and runs once.
INSTANTIATE_TEST_SUITE_P(Backends, RequestRefusalTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
