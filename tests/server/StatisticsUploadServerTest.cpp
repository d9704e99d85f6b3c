// The statistics the game uploads reach the real server's storage; malformed texts store nothing.
#include "server/ServerBackends.h"

#include "profile/ProfileFixture.h"
#include "server/GameStore.h"

namespace {

class StatisticsServerTest : public ServerBackendTest {
protected:
    ServerProcess& server() { return database().server("statistics"); }

    // Reads the database through a connection of its own, so the count is what was stored and not
    // what the server claims. It runs no migration, so a post, which starts the server, has to
    // come first.
    int64_t uploadsOf(const std::string& device) {
        std::unique_ptr<SqlDatabase> sql = database().open();
        return GameStore(*sql).statisticsUploads(device);
    }

    // No answer becomes 0, which fails the lower bound of 400 as well as the check for 200.
    int post(const std::string& body) {
        httplib::Result result = server().client().Post("/StatData", body, "application/x-www-form-urlencoded");
        return result ? result->status : 0;
    }
};

// The game's own text, from a fresh profile, for the device "device-0".
std::string gameText() {
    // Borrows the profile fixture outside a test. TestBody is pure virtual in the test base class
    // and must be defined to make an object, and SetUp and TearDown are called by hand because no
    // test runner does it here.
    struct Profile : ProfileFixture {
        void TestBody() override {}
        std::string uploadText() {
            SetUp();
            std::string text = buildProfile().getStatData()->getUrlAndData();
            TearDown();
            return text;
        }
    } profile;
    std::string text = profile.uploadText();
    // Swaps whatever stands before the first '&' for a fixed device, so uploadsOf() knows what to
    // look up. A text without '&' would make substr throw.
    return "userid=device-0" + text.substr(text.find('&'));
}

// Changes the first occurrence only. If the text is not found it comes back unchanged, and the
// case using it then fails, since the server accepts the good text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_P(StatisticsServerTest, TheGamesTextIsStoredAndAMalformedOneStoresNothing) {
    std::string good = gameText();
    struct Case {
        const char* what;
        std::string body;
    };
    // The cases are edits of the good text. Replacing "&gold=" by "&gold=99999999999" puts the
    // digits in front of the old value, far above the 32-bit limit of 2147483647.
    const Case malformed[] = {
        {"empty", ""},
        {"no device", good.substr(good.find('&') + 1)},
        {"device with a space", replaced(good, "userid=device-0", "userid=device%200")},
        {"field missing", replaced(good, "&signTimes=0", "")},
        {"unknown field", good + "&cheat=1"},
        {"repeated field", good + "&gold=5"},
        {"not a number", replaced(good, "&gold=", "&gold=x")},
        {"beyond 32 bits", replaced(good, "&gold=", "&gold=99999999999")},
        {"no value", good + "&"},
        {"impossible date", replaced(good, "&uploadTime=", "&uploadTime=20261399&x=")},
        {"too long", good + std::string(20000, 'x')},
    };
    for (const Case& bad : malformed) {
        int status = post(bad.body);
        // Only a 4xx passes: a 5xx would mean that the server failed on the text instead of
        // refusing it.
        EXPECT_GE(status, 400) << bad.what;
        EXPECT_LT(status, 500) << bad.what;
    }
    EXPECT_EQ(uploadsOf("device-0"), 0);

    // Accepting the unedited text shows that the refusals above came from the edits and not from a
    // fault they share.
    EXPECT_EQ(post(good), 200);
    EXPECT_EQ(uploadsOf("device-0"), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, StatisticsServerTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
