// The leaderboard scene against the real hordefire-server, reached by touches from the main menu.
#include <thread>

#include "data/ReadString.h"
#include "engine/Button.h"
#include "engine/ListView.h"
#include "engine/Text.h"
#include "scenes/MainScene.h"
#include "scenes/MenuFixture.h"
#include "scenes/TopListAnswer.h"
#include "scenes/ToplistScene.h"
#include "server/ServerProcess.h"
#include "startup/ServiceRequest.h"

namespace {

// Fixed days handed to the servers, so that the reward rules do not depend on the clock of the
// machine running the tests.
constexpr const char* kYesterday = "20300101";
constexpr const char* kToday = "20300102";

// Finds the lowest experience that reaches the given level. Each round asks expToLevel how far the
// current total is into its level and adds what is left, need - within, which lands on the start
// of the next one. It ends only if every level below the target needs more than is already within
// it.
int experienceForRank(int rank) {
    int exp = 0;
    for (int level = 1, within = 0, need = 0;; exp += need - within) {
        expToLevel(exp, &level, &within, &need);
        if (level >= rank) return exp;
    }
}

// The name is escaped because it may hold characters outside ASCII; the device id goes in as it is
// and must be plain. Every upload carries the experience of level 7, which is why the rows below
// all show a 7.
std::string uploadPath(const std::string& device, int score, const std::string& name) {
    return "/UploadScore?deviceId=" + device + "&gameId=10001&topId=101&score=" + std::to_string(score) +
           "&name=" + httplib::detail::encode_query_param(name) + "&exp=" + std::to_string(experienceForRank(7));
}

// Runs two server processes, one per day, over the same database file. A score sent to yesterday's
// server is thus history for today's, with no need to wait for midnight. The processes are shared
// by the whole suite, while the hero and the services address are set again for each test.
class ToplistSceneTest : public MenuFixture {
protected:
    static void SetUpTestSuite() {
        files = new TemporaryDirectory();
        std::string database = files->path() + "services.db";
        yesterday = new ServerProcess(database, {"--today", kYesterday});
        today = new ServerProcess(database, {"--today", kToday});
    }
    // The servers go first, because their database lies in the directory that is deleted last.
    static void TearDownTestSuite() {
        delete today;
        delete yesterday;
        delete files;
    }
    void SetUp() override {
        MenuFixture::SetUp();
        ASSERT_TRUE(today->running() && yesterday->running());
        ServiceRequest::setServicesUrl(today->address());
        DataCenter::getInstance()->getUserData()->setButtonStartRecoveryPosIndex(-1);
        HeroData& hero = DataCenter::getInstance()->getHeroData();
        // Level 5 here differs from the 7 sent with uploads, so a row's level can be told apart as
        // coming from the server.
        hero.totalExp = EncodeValue(experienceForRank(5));
        hero.name = "Zed";
    }
    void TearDown() override {
        // The address is put back while the rest of the fixture is still standing.
        ServiceRequest::useBuildSettings();
        MenuFixture::TearDown();
    }

    // Main menu, the carousel turned to the leaderboard, tapped: the leaderboard scene, entered.
    ToplistScene* openFromMainMenu() {
        open("MainScene");
        touch(MainScene::carouselPoint(0));
        stepSeconds(0.3f);
        touch(MainScene::carouselPoint(1));
        stepSeconds(1.0f);
        return running<ToplistScene>();
    }

    // Frames go by (as the player waits) until the spinner is gone.
    void waitForAnswer() {
        // The reply comes from another process in real time, but the engine sees it only as frames
        // are stepped, so both are done in turn. The loop gives up after 2000 rounds, at least
        // four seconds, and the check below then reports the spinner that never closed.
        for (int frame = 0; frame < 2000 && host->isProgressDialogShown(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            stepFrames(1);
        }
        EXPECT_FALSE(host->isProgressDialogShown());
    }

    // The text for a missing label carries its name, so a failed comparison says which one was not
    // found.
    static std::string label(Node* root, const char* name) {
        auto* text = dynamic_cast<Text*>(seekNodeByName(root, name));
        return text ? text->getString() : "<missing " + std::string(name) + ">";
    }

    // Flattens each row to rank, name, level and score, such as "1 Ashes 7 9000", so a whole list
    // can be compared at once.
    static std::vector<std::string> rows(ToplistScene* scene) {
        std::vector<std::string> shown;
        for (Widget* row : scene->getRankList()->getItems())
            shown.push_back(label(row, "Label_Rank") + " " + label(row, "Label_Name") + " " + label(row, "Label_Level") +
                            " " + label(row, "Label_Score"));
        return shown;
    }

    // Pointers, so that the processes start and stop in the suite hooks and not during static
    // construction.
    static inline TemporaryDirectory* files = nullptr;
    static inline ServerProcess* yesterday = nullptr;
    static inline ServerProcess* today = nullptr;
};

TEST_F(ToplistSceneTest, TheListServedByTheServerAndYesterdaysRewardClaimedOnce) {
    std::string device = AndroidInterface::getInstance()->getDeviceID();
    // Sent under this device's own id, so that the scene can recognise the score as the player's.
    // It goes to yesterday's server, where it is the only score and so takes first place.
    ASSERT_TRUE(yesterday->client().Get(uploadPath(device, 800, "Zed").c_str()));
    ASSERT_TRUE(today->client().Get(uploadPath("ashes", 9000, "Ashes").c_str()));
    ASSERT_TRUE(today->client().Get(uploadPath("bullet", 7000, "Bullet").c_str()));
    ASSERT_TRUE(today->client().Get(uploadPath("ming", 5000, "小明").c_str()));

    ToplistScene* scene = openFromMainMenu();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getSelectedTab(), ToplistScene::kToday);
    waitForAnswer();
    EXPECT_EQ(rows(scene), (std::vector<std::string>{"1 Ashes 7 9000", "2 Bullet 7 7000", "3 小明 7 5000"}));
    // Found once and read again after the tab changes; only its labels are refreshed.
    Widget* mine = seekNodeByName(scene->getRoot(), "Image_MyInfo");
    EXPECT_EQ(label(mine, "Label_Rank"), "1000+");  // nothing uploaded today
    EXPECT_EQ(label(mine, "Label_Score"), "0");
    EXPECT_EQ(label(mine, "Label_Name"), "Zed");
    EXPECT_FALSE(scene->getGetButton()->isVisible());

    // All time: yesterday's 800 ranks fourth, and yesterday's first place may claim.
    tap(scene->getRoot(), "Button_Total");
    waitForAnswer();
    // The size is asserted first, since the next line reads index 3.
    ASSERT_EQ(rows(scene).size(), 4u);
    EXPECT_EQ(rows(scene)[3], "4 Zed 7 800");
    EXPECT_EQ(label(mine, "Label_Rank"), "4");
    Button* get = scene->getGetButton();
    EXPECT_TRUE(get->isVisible() && get->isBright() && get->isTouchEnabled());
    EXPECT_EQ(get->getTag(), 1);

    int diamonds = DataCenter::getInstance()->getDiamond();
    tap(scene->getRoot(), "Button_Get");
    waitForAnswer();
    // First place is worth 30 diamonds, the amount rewardDiamonds gives for place 1.
    EXPECT_EQ(DataCenter::getInstance()->getDiamond(), diamonds + 30);
    // The stored date is the server's day and not the device's, so the claim is tied to the day on
    // which the server granted it.
    EXPECT_EQ(DataCenter::getInstance()->getHeroData().lastGetYesterdayRewardDateStr, kToday);
    // A claimed reward stays visible but is dimmed and takes no touches.
    EXPECT_FALSE(get->isBright() || get->isTouchEnabled());

    // Coming back the same day shows the reward as claimed.
    tap(scene->getRoot(), "Button_Total");
    waitForAnswer();
    EXPECT_TRUE(get->isVisible());
    EXPECT_FALSE(get->isBright() || get->isTouchEnabled());
}

TEST_F(ToplistSceneTest, WithTheServerStoppedTheLoadFailsWithAToastAndTheSceneStaysResponsive) {
    TemporaryDirectory stoppedFiles;
    std::string address;
    {
        // Started only to obtain an address that was really in use. The process ends with this
        // block, so nothing answers there when the scene asks.
        ServerProcess stopped(stoppedFiles.path() + "services.db");
        address = stopped.address();
    }
    ServiceRequest::setServicesUrl(address);
    ToplistScene* scene = openFromMainMenu();
    ASSERT_NE(scene, nullptr);
    waitForAnswer();
    EXPECT_EQ(lastTip(), ReadString::text("strID_jiazaishibai"));
    // A failed load leaves the list empty, and the Back button still has to work.
    EXPECT_TRUE(scene->getRankList()->getItems().empty());
    tap(scene->getRoot(), "Button_Back");
    stepSeconds(1.0f);
    EXPECT_NE(running<MainScene>(), nullptr);
}

TEST_F(ToplistSceneTest, TheRewardButtonShowsForYesterdaysTopTenUnlessClaimedToday) {
    struct Case {
        const char* yesterdayRank;
        const char* storedClaim;
        bool shown;
        bool bright;
    };
    // Place 10 is the last to earn a reward, and 11 or no rank at all hides the button. A claim
    // dated today leaves it visible but dimmed, while one dated yesterday no longer counts and the
    // button is bright again.
    const Case cases[] = {
        {"10", "", true, true},         {"11", "", false, false},      {"null", "", false, false},
        {"1", kToday, true, false},     {"1", kYesterday, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yesterday rank " << c.yesterdayRank << ", claimed " << c.storedClaim);
        DataCenter::getInstance()->getHeroData().lastGetYesterdayRewardDateStr = c.storedClaim;
        ToplistScene* scene = ToplistScene::create();
        ASSERT_NE(scene, nullptr);
        // The reply goes straight to the handler, so no server takes part. Today's rank is 12 in
        // every case, which shows that the button follows yesterday's rank alone.
        scene->listResponse(true, std::string("{\"result\":\"0\",\"toplist\":[],\"myRank\":{\"rank\":12,\"value\":50,") +
                                      "\"yesterdayRank\":" + c.yesterdayRank + ",\"todayStr\":\"" + kToday + "\"}}");
        Button* get = scene->getGetButton();
        EXPECT_EQ(get->isVisible(), c.shown);
        EXPECT_EQ(get->isBright() && get->isTouchEnabled(), c.bright);
    }
}

TEST(TopListAnswerTest, MalformedAnswersAreUnusableAndNeverCrash) {
    // Each body breaks one thing: the syntax, the result code, a field that is absent or a value
    // of the wrong type. A null rank may come without a value, but rank 3 may not. The value
    // 99999999999 is a valid number that does not fit in 32 bits.
    const char* unusable[] = {
        "",
        "not json",
        "[]",
        "{\"result\":\"1\",\"toplist\":[],\"myRank\":{\"rank\":null}}",
        "{\"toplist\":[],\"myRank\":{\"rank\":null}}",
        "{\"result\":\"0\",\"myRank\":{\"rank\":null}}",
        "{\"result\":\"0\",\"toplist\":{},\"myRank\":{\"rank\":null}}",
        "{\"result\":\"0\",\"toplist\":[]}",
        "{\"result\":\"0\",\"toplist\":[{\"rank\":1,\"name\":5,\"value\":1,\"exp\":1}],\"myRank\":{\"rank\":null}}",
        "{\"result\":\"0\",\"toplist\":[{\"rank\":1,\"name\":\"a\",\"value\":1.5,\"exp\":1}],\"myRank\":{\"rank\":null}}",
        "{\"result\":\"0\",\"toplist\":[{\"rank\":1,\"name\":\"a\",\"value\":1}],\"myRank\":{\"rank\":null}}",
        "{\"result\":\"0\",\"toplist\":[],\"myRank\":{\"rank\":\"first\"}}",
        "{\"result\":\"0\",\"toplist\":[],\"myRank\":{\"rank\":3}}",
        "{\"result\":\"0\",\"toplist\":[],\"myRank\":{\"rank\":3,\"value\":99999999999}}",
        "{\"result\":\"0\",\"toplist\":[],\"myRank\":{\"rank\":null,\"todayStr\":[]}}",
        "{\"result\":[],\"toplist\":[],\"myRank\":{\"rank\":null}}",
    };
    for (const char* body : unusable) EXPECT_FALSE(TopListAnswer::parse(body)) << body;

    // A parser that recurses once per bracket without a limit would run out of stack here; the
    // call has to return an empty result instead.
    std::string deep(100000, '[');
    EXPECT_FALSE(TopListAnswer::parse(deep));
    std::string many = "{\"result\":\"0\",\"myRank\":{\"rank\":null},\"toplist\":[";
    // An oversized list is well formed, so it is accepted and cut down: 500 rows to kMaxRows, and
    // names of 300 bytes to kMaxNameBytes.
    for (int i = 0; i < 500; ++i) many += std::string(i ? "," : "") + "{\"rank\":1,\"name\":\"" + std::string(300, 'n') + "\",\"value\":2,\"exp\":3}";
    std::optional<TopListAnswer> bounded = TopListAnswer::parse(many + "]}");
    ASSERT_TRUE(bounded);
    EXPECT_EQ(bounded->rows.size(), TopListAnswer::kMaxRows);
    EXPECT_EQ(bounded->rows[0].name.size(), TopListAnswer::kMaxNameBytes);

    // A granted reward needs both a numeric code and a date, so a code of "x" or a missing date
    // makes the reply unusable. A refusal needs neither and still parses, with granted false and
    // the message kept.
    EXPECT_FALSE(TopListRewardAnswer::parse("{\"result\":\"0\",\"code\":\"x\",\"date\":\"20300102\"}"));
    EXPECT_FALSE(TopListRewardAnswer::parse("{\"result\":\"0\",\"code\":1}"));
    std::optional<TopListRewardAnswer> refused = TopListRewardAnswer::parse("{\"result\":\"1\",\"msg\":\"no\"}");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->granted);
    EXPECT_EQ(refused->message, "no");
}

TEST(TopListRewardTest, DiamondsByPlaceFollowTheRulesPanel) {
    // The reward falls by 5 per place from 30 to 10 at place 5, then stays at 5 through place 10.
    // Places 0 and 11 lie just outside the range and earn nothing.
    const std::pair<int, int> places[] = {{0, 0}, {1, 30}, {2, 25}, {3, 20}, {4, 15}, {5, 10}, {6, 5}, {10, 5}, {11, 0}};
    for (auto [place, diamonds] : places) EXPECT_EQ(ToplistScene::rewardDiamonds(place), diamonds) << place;
}

}  // namespace
