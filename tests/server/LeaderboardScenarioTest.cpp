// A season of play on the real server, on SQLite and on PostgreSQL: yesterday's server and two
// servers of today share one database.
#include "server/ServerBackends.h"

#include <fstream>
#include <iterator>

namespace {

// Two consecutive days, handed to the servers with --today, so that the result does not depend on
// the clock or on a midnight during the run.
constexpr const char* kYesterday = "20300101";
constexpr const char* kToday = "20300102";

// Only the name is percent-encoded, as it may hold spaces and letters beyond ASCII; the device ids
// used here need none.
std::string upload(const std::string& device, int score, const std::string& name, int exp) {
    return "/UploadScore?deviceId=" + device + "&gameId=10001&topId=101&score=" + std::to_string(score) +
           "&name=" + httplib::detail::encode_query_param(name) + "&exp=" + std::to_string(exp);
}

// The flag picks the board: 0 for all time, 1 for today, 2 for yesterday.
std::string topList(const std::string& device, int flag) {
    return "/TopList?deviceId=" + device + "&gameId=10001&topId=101&flag=" + std::to_string(flag);
}

std::string reward(const std::string& device) { return "/GetTopListReward?gameId=10001&deviceId=" + device + "&topId=101&flag=1"; }

// Runs once for each backend. The helpers start servers on the one database of the test, so what
// one server stores the others must see.
class LeaderboardScenarioTest : public ServerBackendTest {
protected:
    ServerProcess& yesterdayServer() { return database().server("yesterday", {"--today", kYesterday}); }
    ServerProcess& todayServer() { return database().server("today", {"--today", kToday}); }
    // The same day as the server "today" but under another name, which makes it a second server
    // and not the same one again.
    ServerProcess& twinServer() { return database().server("twin", {"--today", kToday}); }
};

TEST_P(LeaderboardScenarioTest, SurviveScoresRankAcrossTheThreeBoardsAndYesterdaysTopTenClaimOnce) {
    ServerProcess& yesterday = yesterdayServer();
    ServerProcess& today = todayServer();
    ServerProcess& twin = twinServer();
    ASSERT_TRUE(yesterday.running() && today.running() && twin.running());

    // Yesterday: twelve players; "tie-b" reaches 5000 after "tie-a" did and ranks below it.
    for (int i = 1; i <= 10; ++i)
        ASSERT_EQ(getJson(yesterday, upload("y" + std::to_string(i), 10000 - i * 100, "Player " + std::to_string(i), i * 1000))
                      .body["result"],
                  "0");
    // The ten before scored from 9900 down to 9000, so the two at 5000 take places 11 and 12.
    ASSERT_EQ(getJson(yesterday, upload("tie-a", 5000, "Alice", 10)).body["result"], "0");
    ASSERT_EQ(getJson(yesterday, upload("tie-b", 5000, "Bob", 20)).body["result"], "0");

    // Today: a survive result uploads, a lower one changes nothing, a higher one replaces it.
    JsonAnswer first = getJson(today, upload("hero", 3000, "Hérö", 777));
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body["result"], "0");
    EXPECT_EQ(first.body["myRank"]["value"], 3000);
    // The answer carries the best score of the day, not the one just sent.
    EXPECT_EQ(getJson(today, upload("hero", 2000, "Hérö", 800)).body["myRank"]["value"], 3000);
    JsonAnswer better = getJson(today, upload("hero", 20000, "Hérö", 900));
    EXPECT_EQ(better.body["myRank"]["rank"], 1);
    EXPECT_EQ(better.body["myRank"]["value"], 20000);

    JsonAnswer todayBoard = getJson(today, topList("hero", 1));
    ASSERT_EQ(todayBoard.body["result"], "0");
    // The twelve scores of yesterday do not count here, though they lie in the same database.
    ASSERT_EQ(todayBoard.body["toplist"].size(), 1u);
    const Json::Value& mine = todayBoard.body["toplist"][0];
    EXPECT_EQ(mine["rank"], 1);
    EXPECT_EQ(mine["name"], "Hérö");
    EXPECT_EQ(mine["value"], 20000);
    EXPECT_EQ(mine["exp"], 900);
    EXPECT_EQ(todayBoard.body["myRank"]["rank"], 1);
    EXPECT_EQ(todayBoard.body["myRank"]["value"], 20000);
    // No score yesterday means a null rank, not a 0.
    EXPECT_TRUE(todayBoard.body["myRank"]["yesterdayRank"].isNull());
    EXPECT_EQ(todayBoard.body["myRank"]["todayStr"], kToday);

    JsonAnswer total = getJson(today, topList("hero", 0));
    // Yesterday's twelve and the hero make 13. His 20000 leads, Player 1 follows with 9900, and
    // the tie closes the list with the earlier upload ahead.
    ASSERT_EQ(total.body["toplist"].size(), 13u);
    EXPECT_EQ(total.body["toplist"][0]["name"], "Hérö");
    EXPECT_EQ(total.body["toplist"][1]["name"], "Player 1");
    EXPECT_EQ(total.body["toplist"][11]["name"], "Alice");
    EXPECT_EQ(total.body["toplist"][12]["name"], "Bob");
    EXPECT_EQ(total.body["toplist"][12]["rank"], 13);

    // A server of today is asked about yesterday, so the day before is worked out from its --today
    // date.
    JsonAnswer yesterdayBoard = getJson(today, topList("y1", 2));
    ASSERT_EQ(yesterdayBoard.body["toplist"].size(), 12u);
    EXPECT_EQ(yesterdayBoard.body["toplist"][0]["name"], "Player 1");
    EXPECT_TRUE(yesterdayBoard.body["myRank"]["rank"] == 1);
    EXPECT_EQ(yesterdayBoard.body["myRank"]["yesterdayRank"], 1);
    // The hero played only today: unranked on yesterday's board, which the game shows as "1000+".
    JsonAnswer heroYesterday = getJson(today, topList("hero", 2));
    EXPECT_TRUE(heroYesterday.body["myRank"]["rank"].isNull());
    EXPECT_EQ(heroYesterday.body["myRank"]["value"], 0);
    // A device that never uploaded gets a regular answer with a null rank and the date, not an
    // error.
    JsonAnswer stranger = getJson(today, topList("never-played", 0));
    EXPECT_TRUE(stranger.body["myRank"]["rank"].isNull());
    EXPECT_EQ(stranger.body["myRank"]["todayStr"], kToday);

    // Yesterday's first place claims once, on whichever server; eleventh place has no reward.
    JsonAnswer claim = getJson(today, reward("y1"));
    EXPECT_EQ(claim.body["result"], "0");
    // The code is the place reached yesterday: 1 here and 10 for y10 below.
    EXPECT_EQ(claim.body["code"], 1);
    EXPECT_EQ(claim.body["date"], kToday);
    // The claim is recorded in the shared database, so the twin, which did not pay it out, has to
    // refuse as well.
    for (ServerProcess* server : {&today, &twin}) {
        JsonAnswer again = getJson(*server, reward("y1"));
        EXPECT_EQ(again.body["result"], "1");
        EXPECT_NE(again.body["msg"].asString(), "");
    }
    // Tenth is the last place with a reward; y10 also claims on the other server.
    EXPECT_EQ(getJson(twin, reward("y10")).body["code"], 10);
    // Alice was eleventh yesterday, one place too low.
    EXPECT_EQ(getJson(today, reward("tie-a")).body["result"], "1");
    // First today does not help: the hero has no place on yesterday's board.
    EXPECT_EQ(getJson(today, reward("hero")).body["result"], "1");

    // Two servers of today give the same answers as one.
    for (const char* device : {"hero", "y1", "tie-b", "never-played"})
        for (int flag = 0; flag <= 2; ++flag)
            EXPECT_EQ(getJson(today, topList(device, flag)).body, getJson(twin, topList(device, flag)).body)
                << device << " flag " << flag;

    // The access log holds the requests but no device id.
    std::ifstream in(today.accessLog());
    // The extra parentheses around the first argument keep this from being read as the declaration
    // of a function.
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Shows that requests were logged at all; with an empty log the two checks below would pass
    // for nothing.
    EXPECT_NE(log.find("GET /TopList device="), std::string::npos);
    EXPECT_EQ(log.find("never-played"), std::string::npos);
    EXPECT_EQ(log.find("tie-a"), std::string::npos);
}

// Both backends have to pass the same scenario with the same expected answers.
INSTANTIATE_TEST_SUITE_P(Backends, LeaderboardScenarioTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
