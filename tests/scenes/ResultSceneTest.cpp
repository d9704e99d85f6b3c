/*
 * Checks what happens after a battle: the stars, the awards written to disk, the buttons on offer,
 * where they lead and the survive score upload. endedBattle puts a finished battle into the shared
 * profile, and the result scene then settles it as it opens. Expectations are read from the
 * screen, from the hero record and, where the write itself matters, from the saves. The upload
 * test talks to a small HTTP server running on a thread of its own.
 */
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Button.h"
#include "engine/HttpClient.h"
#include "engine/Text.h"
#include "scenes/MenuSceneFixture.h"
#include "scenes/SurviveScoreUpload.h"
#include "scenes/WeaponScene.h"
#include "startup/AndroidInterface.h"
#include "startup/ServiceRequest.h"

namespace {

constexpr int kWon = 1;
constexpr int kLost = 0;

class ResultSceneTest : public MenuSceneFixture {
protected:
    HeroData& hero() { return DataCenter::getInstance()->getHeroData(); }
    // Reads the record kept in memory. The same stars appear in the saved profile under the
    // level's key, which is "2" for level 1-2.
    int storedStars(int season, int level) {
        return DataCenter::getInstance()->getUserData()->getLevelStar(LevelData::keyOf(season, level));
    }
};

// Level 1-1 asks for 50 % health and its star3Time in whole seconds.
TEST_F(ResultSceneTest, StarsFollowTheHealthKeptAndTheTimeTaken) {
    struct Case {
        float overTime;  // seconds past the level's time goal
        float hpRate;    // 0: never hurt, no rate on record
        int stars;
    };
    // A win gives one star, health of at least half another, and the time goal the third. So 5.4 s
    // over loses the time star, but 0.9 s over still counts as on time, because the fraction is
    // dropped. A rate of 0.49 just misses the health star, while 0 stands for an unhurt hero and
    // earns it.
    const Case cases[] = {{5.4f, 0.8f, 2}, {0.9f, 0.8f, 3}, {-30, 0.3f, 2}, {30, 0.49f, 1}, {-10, 0, 3}};
    for (const Case& c : cases) {
        const float seconds = DataCenter::getInstance()->getLevelData(1, 1).star3Time + c.overTime;
        SCOPED_TRACE(testing::Message() << seconds << " s at " << c.hpRate);
        endedBattle(1, 1, 1, seconds, BattleStatistics{0, 3, 40, 10, c.hpRate});
        ResultScene* result = showResult(kWon);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getStarCount(), c.stars);
        for (int star = 1; star <= 3; ++star) {
            Widget* big = result->findWidget("Settle_Star0" + std::to_string(star));
            EXPECT_EQ(big->isVisible(), star <= c.stars);
        }
        Director::getInstance()->reset();
    }
}

TEST_F(ResultSceneTest, AFirstCampaignWinIsWrittenBeforeAnyTouch) {
    // Both values have to change in the save: the gun in the trial slot, stored under "6", goes
    // back to 0, and one of the two items 4 is used up, leaving 1.
    hero().armedGuns[DataCenter::kTrialSlot] = 47;
    hero().items[4] = 2;
    int expBefore = hero().totalExp.value();
    endedBattle(1, 1, 1, 75, BattleStatistics{5000, 12, 340, 30, 0.9f});
    // Opened directly and not through showResult, so only two frames pass. Whatever the save holds
    // below was written while the star animation was still running.
    open(ResultScene::scene(kWon));
    ResultScene* result = MenuLayer::running<ResultScene>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->getAwards().firstClear);
    EXPECT_EQ(result->getAwards().stars, 3);
    // The buttons wait for the stars.
    EXPECT_FALSE(result->findWidget("Button_Next")->isVisible());
    EXPECT_FALSE(result->isSettled());
    EXPECT_EQ(dynamic_cast<Text*>(result->findWidget("Label_Exp"))->getString(), "40");
    EXPECT_EQ(dynamic_cast<Text*>(result->findWidget("Label_Kills"))->getString(), "12");
    EXPECT_EQ(dynamic_cast<Text*>(result->findWidget("Label_Piece"))->getString(), "2");
    EXPECT_EQ(dynamic_cast<Text*>(result->findWidget("Label_Time"))->getString().substr(0, 1), "T");

    // Read back from the files and not from DataCenter, since values that had only changed in
    // memory would not prove a save.
    Json::Value saved = savedProfile();
    EXPECT_EQ(saved["levelStars"]["1"].asInt(), 3);
    EXPECT_EQ(saved["firstClears"][0].asInt(), 0);
    EXPECT_EQ(saved["gunPieces"]["22"].asInt(), 2);
    // Winning 1-1 moves the campaign on to 1-2.
    EXPECT_EQ(saved["season"].asInt(), 1);
    EXPECT_EQ(saved["level"].asInt(), 2);
    EXPECT_EQ(saved["totalExp"].asInt(), expBefore + 40);
    EXPECT_EQ(saved["items"]["4"].asInt(), 1);
    EXPECT_EQ(saved["armedGuns"]["6"].asInt(), 0);
    EXPECT_EQ(saved["levelShortestTime"]["1"].asInt(), 75);
}

TEST_F(ResultSceneTest, AButtonShowsOnlyWhereItLeads) {
    struct Case {
        int mode, season, level, outcome;
        bool next, restart;
        const char* restartTitle;
    };
    // Next appears after a win with a level to follow, so 6-8, the last one, offers none. Restart
    // appears for the lost campaign level and for mode 3, and only the lost campaign level words
    // it "Try again". Mode 5 offers neither.
    const Case cases[] = {
        {1, 1, 3, kWon, true, false, "Replay"},        {1, 6, 8, kWon, false, false, "Replay"},
        {1, 2, 4, kLost, false, true, "Try again"},    {2, 1, 8, kWon, true, false, "Replay"},
        {3, 1, 1, kWon, false, true, "Replay"},        {5, 1, 1, kLost, false, false, "Replay"},
    };
    // A mode 3 result uploads its score when it opens. The loopback address keeps that request on
    // this machine.
    ServiceRequest::setServicesUrl("http://127.0.0.1:9/");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.season << "-" << c.level);
        // Progress stands exactly at the level played, so a win here is one that moves it forward.
        hero().season = c.season;
        hero().level = c.level;
        endedBattle(c.mode, c.season, c.level, 100, BattleStatistics{100, 1, 1, 1, 0.9f});
        ResultScene* result = showResult(c.outcome);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->findWidget("Button_Next")->isVisible(), c.next);
        EXPECT_EQ(result->findWidget("Button_Restart")->isVisible(), c.restart);
        EXPECT_TRUE(result->findWidget("Button_BackMainMenu")->isVisible());
        EXPECT_EQ(result->findButton("Button_Restart")->getTitleText(), c.restartTitle);
        Director::getInstance()->reset();
    }
    // The services address outlives the test, so it is put back for those that follow.
    ServiceRequest::useBuildSettings();
    HttpClient::getInstance()->shutdown();
}

TEST_F(ResultSceneTest, ProgressOnlyMovesForwardAndStarsAreNeverLowered) {
    struct Case {
        int mode, season, level, outcome;
        int campaignSeason, campaignLevel, expertSeason, expertLevel;
    };
    // Progress before every case: campaign 3-2, expert 1-1.
    const Case cases[] = {
        {1, 3, 2, kWon, 3, 3, 1, 1},  {1, 2, 5, kWon, 3, 2, 1, 1},  {1, 3, 8, kWon, 4, 1, 1, 1},
        {1, 6, 8, kWon, 6, 8, 1, 1},  {2, 1, 1, kWon, 3, 2, 1, 2},  {1, 3, 2, kLost, 3, 2, 1, 1},
    };
    // Winning 3-2 opens 3-3, while replaying 2-5 leaves 3-2 alone. Level 8 ends a season, so 3-8
    // leads to 4-1. A mode 2 win moves only the expert pair, from 1-1 to 1-2, and a loss moves
    // neither.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.season << "-" << c.level);
        // The case for 6-8 starts from 6-8 and not from 3-2, so that staying there shows nothing
        // opens beyond the last level.
        hero().season = c.season == 6 ? 6 : 3;
        hero().level = c.season == 6 ? 8 : 2;
        hero().expertSeason = 1;
        hero().expertLevel = 1;
        endedBattle(c.mode, c.season, c.level, 999, BattleStatistics{0, 1, 1, 1, 0.9f});
        ASSERT_NE(showResult(c.outcome), nullptr);
        EXPECT_EQ(hero().season, c.campaignSeason);
        EXPECT_EQ(hero().level, c.campaignLevel);
        EXPECT_EQ(hero().expertSeason, c.expertSeason);
        EXPECT_EQ(hero().expertLevel, c.expertLevel);
        Director::getInstance()->reset();
    }

    // Three stars first, then a slow win with little health left.
    endedBattle(1, 1, 2, 30, BattleStatistics{0, 1, 1, 1, 0.9f});
    showResult(kWon);
    endedBattle(1, 1, 2, 500, BattleStatistics{0, 1, 1, 1, 0.1f});
    // The screen shows what this battle earned: 500 s and a rate of 0.1 leave only the star for
    // winning. The stored record keeps the earlier three, both in memory and on disk.
    EXPECT_EQ(showResult(kWon)->getStarCount(), 1);
    EXPECT_EQ(storedStars(1, 2), 3);
    EXPECT_EQ(savedProfile()["levelStars"]["2"].asInt(), 3);
}

TEST_F(ResultSceneTest, TheButtonsLeadOnByTouch) {
    struct Case {
        const char* button;
        int level;
        bool readyScene;  // else the level select
        int levelAfter;
    };
    const Case cases[] = {
        {"Button_Next", 3, true, 4},
        {"Button_Next", 8, false, 8},
        // The level select makes the last open level of the season the current one.
        {"Button_BackMainMenu", 3, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " after level " << c.level);
        // With progress at 2-1 the whole of season 1 is open, which makes 8 its last open level.
        // The replayed wins in season 1 do not move that progress.
        hero().season = 2;
        hero().level = 1;
        endedBattle(1, 1, c.level, 100, BattleStatistics{0, 1, 1, 1, 0.9f});
        ResultScene* result = showResult(kWon);
        ASSERT_NE(result, nullptr);
        tap(result->findWidget(c.button));
        // A second touch while the fade runs does nothing more.
        EXPECT_FALSE(result->findButton(c.button)->isEnabled());
        fadeOver();
        // Checking both scenes shows that the touch led to the expected one and not to the other.
        // Next after level 8 goes to the level select, as the season has no level 9.
        EXPECT_EQ(MenuLayer::running<ReadyScene>() != nullptr, c.readyScene);
        EXPECT_EQ(MenuLayer::running<LevelScene>() != nullptr, !c.readyScene);
        EXPECT_EQ(DataCenter::getInstance()->currLevel, c.levelAfter);
        Director::getInstance()->reset();
    }

    // The armory goes over the result, which waits beneath it.
    endedBattle(1, 1, 3, 100, BattleStatistics{0, 1, 1, 1, 0.9f});
    ResultScene* result = showResult(kWon);
    ASSERT_NE(result, nullptr);
    tap(result->findWidget("Button_Weapon"));
    fadeOver();
    EXPECT_NE(MenuLayer::running<WeaponScene>(), nullptr);
    // Two scenes on the stack mean that the armory was pushed and did not replace the result.
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 2u);
}

// A leaderboard service on 127.0.0.1 that answers every upload with one body.
class LeaderboardServer {
public:
    // The port is bound here, on the calling thread, and only the listening runs on the new one,
    // so url() is valid as soon as the constructor returns. The handler is registered before
    // listening starts. Inside the initializer the parameter hides the member of the same name.
    explicit LeaderboardServer(std::string answer) : answer(std::move(answer)) {
        server.Get("/UploadScore", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            // httplib hands over decoded parameters. A name with "&" arrives whole only if the
            // client escaped it; otherwise it would be cut at that character.
            query = request.get_param_value("name") + "|" + request.get_param_value("score") + "|" +
                    request.get_param_value("topId") + "|" + request.get_param_value("gameId");
            response.set_content(this->answer, "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    // The wait is bounded at roughly five seconds. The thread uses this object's server, so it has
    // to be joined before the members go, and destroying a thread that is still joinable would end
    // the process.
    ~LeaderboardServer() {
        // A stop that comes before the listening loop has started would leave the loop waiting for ever.
        for (int wait = 0; wait < 5000 && !server.is_running(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.stop();
        thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    std::string lastQuery() {
        std::lock_guard lock(mutex);
        return query;
    }

private:
    // Guards query, which the server's thread writes and the test reads through lastQuery. The
    // answer is set once before the thread starts and needs no lock.
    std::mutex mutex;
    std::string query;
    std::string answer;
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

TEST_F(ResultSceneTest, ASurviveUploadStoresTheRankTheServiceGives) {
    struct Case {
        const char* answer;
        int rankAfter;
        const char* toast;
    };
    // The result code counts as success both as the string "0" and as the number 0. A null rank
    // leaves the stored rank at -1, a refusal shows the service's own message, and a body that is
    // not JSON becomes the failed-load toast.
    const Case cases[] = {
        {R"({"result":"0","myRank":{"rank":4,"value":1234}})", 4, "Score uploaded."},
        {R"({"result":0,"myRank":{"rank":null}})", -1, "Score uploaded."},
        {R"({"result":"2","msg":"Too many uploads"})", -1, "Too many uploads"},
        {"<html>busy</html>", -1, "Loading failed. Please check your connection."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Cleared for every case, or the rank 4 from the first would still be there in the later
        // ones.
        hero().surviveRank = -1;
        hero().name = "Ann & Bo";
        LeaderboardServer server(c.answer);
        ServiceRequest::setServicesUrl(server.url());
        endedBattle(3, 1, 1, 200, BattleStatistics{8765.4f, 50, 300, 80, 0.5f});
        AndroidInterface* host = AndroidInterface::getInstance();
        // The case before may have left the same toast behind.
        host->showTipPop("");
        open(ResultScene::scene(kWon));
        // The answer comes over a real socket, while engine time moves only when frames are
        // stepped. Each round therefore sleeps 5 ms and then steps one frame, for about five
        // seconds at most, and the toast marks the end.
        for (int frame = 0; frame < 1000 && host->getLastTip() != c.toast; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            stepFrames(1);
        }
        // The fraction of 8765.4 is dropped before sending, and the name arrives with its "&" and
        // spaces intact.
        EXPECT_EQ(server.lastQuery(), "Ann & Bo|8765|101|10001");
        EXPECT_EQ(hero().surviveRank, c.rankAfter);
        EXPECT_EQ(host->getLastTip(), c.toast);
        // The daily counter holds the score in all four cases, so it does not depend on the
        // service accepting the upload.
        DailyCycle& daily = DataCenter::getInstance()->getDailyCycle();
        EXPECT_EQ(daily.getCounter(DailyCycle::Counter::TotalToplistScore), 8765);
        Director::getInstance()->reset();
        // The client is shut down while the server still exists; the server goes at the end of
        // this iteration.
        HttpClient::getInstance()->shutdown();
    }
    ServiceRequest::useBuildSettings();
}

}  // namespace
