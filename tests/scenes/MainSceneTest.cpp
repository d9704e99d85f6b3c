/*
 * Drives the main menu by touch: its three-place carousel of modes, the locked-mode notices, the
 * name entry and the daily button that asks a service for the date. Turning takes time, so the
 * tests step frames or seconds between a touch and its check. The hero, the carousel position and
 * the current mode live in the shared DataCenter and outlast a scene, so they are reset where a
 * test or a loop pass depends on them. DateServer answers over real HTTP from its own thread and
 * redirects the service URL while it exists.
 */
#include <httplib.h>

#include <thread>

#include "data/ReadString.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "host/NameEntry.h"
#include "scenes/MainScene.h"
#include "scenes/MenuFixture.h"
#include "startup/ServiceRequest.h"

namespace {

using Mode = MainScene::Mode;

// Total experience that puts the hero at the start of the rank.
int experienceForRank(int rank) {
    int exp = 0;
    for (int level = 1, within = 0, need = 0;; exp += need - within) {
        expToLevel(exp, &level, &within, &need);
        if (level >= rank) return exp;
    }
}

class MainSceneTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The carousel is remembered for the run: each test starts from the start layout.
        DataCenter::getInstance()->getUserData()->setButtonStartRecoveryPosIndex(-1);
    }

    MainScene* openMenu() {
        open("MainScene");
        return running<MainScene>();
    }

    // Position 0 is left, 1 the middle and 2 right. No frame passes here, so the caller steps
    // until the effect is due.
    void tapPosition(int index) {
        touch(MainScene::carouselPoint(index));
    }

    // Called before the menu opens in these tests, so the menu is built with this rank.
    static void setRank(int rank) {
        DataCenter::getInstance()->getHeroData().totalExp = EncodeValue(experienceForRank(rank));
    }
};

TEST_F(MainSceneTest, LeftAndRightButtonsTurnTheCarouselAndTouchesMidTurnAreIgnored) {
    MainScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getCarouselButton(Mode::TopList).index, 0);
    EXPECT_EQ(menu->getCarouselButton(Mode::Campaign).index, 1);
    // The middle scale belongs to the layout and not to the button: Campaign has 1.05 here,
    // TopList gets 1.0 after the first turn and 1.05 after turning back.
    EXPECT_FLOAT_EQ(menu->getCarouselButton(Mode::Campaign).scale, 1.05f);

    tapPosition(0);  // clockwise: the leaderboard comes to the middle
    stepFrames(3);
    tapPosition(2);  // mid-turn: ignored
    stepSeconds(0.3f);
    // One clockwise turn adds 1 to each index, and 2 wraps to 0. Had the touch in mid-turn
    // counted, the second turn would have undone the first.
    EXPECT_EQ(menu->getCarouselButton(Mode::TopList).index, 1);
    EXPECT_EQ(menu->getCarouselButton(Mode::Campaign).index, 2);
    EXPECT_EQ(menu->getCarouselButton(Mode::TD).index, 0);
    EXPECT_FLOAT_EQ(menu->getCarouselButton(Mode::TopList).scale, 1.0f);
    EXPECT_FLOAT_EQ(menu->getCarouselButton(Mode::TopList).sprite->getScale(), 1.0f);
    EXPECT_EQ(menu->getCarouselButton(Mode::TopList).sprite->getPosition(), MainScene::carouselPoint(1));

    tapPosition(0);  // the left one again, after the turn: now the Gold Rush button comes
    stepSeconds(0.3f);
    EXPECT_EQ(menu->getCarouselButton(Mode::TD).index, 1);

    // The right button takes 1 off each index, so TopList goes from 2 back to 1.
    tapPosition(2);  // anticlockwise: back, with the start layout's middle scale
    stepSeconds(0.3f);
    EXPECT_EQ(menu->getCarouselButton(Mode::TopList).index, 1);
    EXPECT_FLOAT_EQ(menu->getCarouselButton(Mode::TopList).scale, 1.05f);

    // Leaving and coming back keeps the carousel as it was.
    MainScene* again = openMenu();
    // The old menu has been replaced by now, so only the new pointer may be used.
    EXPECT_EQ(again->getCarouselButton(Mode::TopList).index, 1);
    EXPECT_EQ(again->getCarouselButton(Mode::TD).index, 0);
}

TEST_F(MainSceneTest, TheLeaderboardButtonOpensAtRankFiveAndAsksForANameFirst) {
    struct Case {
        int rank;
        const char* name;
        bool notice;
        bool nameEntry;
    };
    // Rank is checked before the name: below 5 there is just the notice. At 5, the default name
    // UserName brings up the name entry, and any other name goes straight to mode 3.
    for (const Case& c : {Case{4, "Zed", true, false}, Case{5, "UserName", false, true}, Case{5, "Zed", false, false}}) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << " " << c.name);
        setRank(c.rank);
        DataCenter::getInstance()->getHeroData().name = c.name;
        // SetUp runs once for the whole loop, and the case before has turned the carousel, so the
        // layout is set back here.
        DataCenter::getInstance()->getUserData()->setButtonStartRecoveryPosIndex(-1);
        MainScene* menu = openMenu();
        tapPosition(0);
        stepSeconds(0.3f);
        ASSERT_EQ(menu->getCarouselButton(Mode::TopList).index, 1);
        // A side button only turns the carousel. The mode is chosen by a second touch, once its
        // button is in the middle.
        tapPosition(1);
        stepFrames(1);
        Node* notice = menu->getChildByTag(MainScene::kNoticeTag);
        EXPECT_EQ(notice != nullptr, c.notice);
        if (notice != nullptr) {
            auto* text = dynamic_cast<Text*>(seekNodeByName(notice, "Label_Notice"));
            // The notice has to name the rank that is needed, so a 5 is looked for in its text.
            ASSERT_NE(text, nullptr);
            EXPECT_NE(text->getString().find('5'), std::string::npos) << text->getString();
        }
        EXPECT_EQ(host->getNameEntry() != nullptr, c.nameEntry);
        if (!c.notice && !c.nameEntry) {
            EXPECT_EQ(DataCenter::getInstance()->currMode, 3);
        }
        // Ends the case, so that its menu and notice do not carry over into the next one.
        Director::getInstance()->reset();
    }
}

TEST_F(MainSceneTest, LockedModesAndExpertModeExplainThemselves) {
    setRank(1);
    MainScene* menu = openMenu();
    tapPosition(2);  // Gold Rush to the middle
    stepSeconds(0.3f);
    tapPosition(1);
    stepFrames(1);
    EXPECT_NE(menu->getChildByTag(MainScene::kNoticeTag), nullptr);
    // Gold Rush has a notice of its own under another tag. While the mode is locked, the general
    // one appears instead.
    EXPECT_EQ(menu->getChildByTag(MainScene::kTdNoticeTag), nullptr);
    // Removed so that the check after the expert button can only find a new notice.
    menu->removeChildByTag(MainScene::kNoticeTag);

    tap(menu->getRoot(), "Button_Expert");  // still in season 1
    stepFrames(1);
    EXPECT_NE(menu->getChildByTag(MainScene::kNoticeTag), nullptr);
    EXPECT_NE(DataCenter::getInstance()->currMode, 2);
}

TEST_F(MainSceneTest, ARenamedHeroKeepsTheNameAfterARestart) {
    MainScene* menu = openMenu();
    tap(menu->getRoot(), "Button_ChangeName");
    NameEntry* entry = host->getNameEntry();
    ASSERT_NE(entry, nullptr);
    KeyDispatcher* keys = Director::getInstance()->getKeyDispatcher();
    // Eight key presses, one for each letter of the default name.
    for (int i = 0; i < 8; ++i) keys->dispatchKey(KeyCode::Backspace, true);  // "UserName" gone
    keys->dispatchText("丧尸猎人");
    keys->dispatchText("Zoë-the-hunter-of-many");  // past 16 characters
    // The limit counts characters, not bytes: 4 Chinese characters and the 12 of "Zoë-the-hunt"
    // make 16. Text that runs over is cut at that point and not refused as a whole.
    EXPECT_EQ(entry->getName(), "丧尸猎人Zoë-the-hunt");
    keys->dispatchKey(KeyCode::Enter, true);
    stepFrames(1);
    // Enter closes the entry, so the entry pointer is not used any more.
    EXPECT_EQ(host->getNameEntry(), nullptr);
    EXPECT_EQ(DataCenter::getInstance()->getHeroData().name, "丧尸猎人Zoë-the-hunt");
    auto* shown = dynamic_cast<Text*>(seekNodeByName(menu->getRoot(), "Label_Name"));
    EXPECT_EQ(shown->getString(), "丧尸猎人Zoë-the-hunt");

    // The next run reads the hero from disk.
    DataCenter::getInstance()->getHeroData() = HeroData();
    DataCenter::getInstance()->initData();
    EXPECT_EQ(DataCenter::getInstance()->getHeroData().name, "丧尸猎人Zoë-the-hunt");
}

TEST_F(MainSceneTest, CancellingTheNameEntryChangesNothing) {
    MainScene* menu = openMenu();
    tap(menu->getRoot(), "Button_ChangeName");
    ASSERT_NE(host->getNameEntry(), nullptr);
    // The typed text reaches the entry but is dropped by the Back key; only Enter stores a name.
    Director::getInstance()->getKeyDispatcher()->dispatchText("Bob");
    Director::getInstance()->getKeyDispatcher()->dispatchKey(KeyCode::Back, true);
    EXPECT_EQ(host->getNameEntry(), nullptr);
    EXPECT_EQ(DataCenter::getInstance()->getHeroData().name, "UserName");
}

// A date service on 127.0.0.1 that answers with a fixed status and body.
class DateServer {
public:
    DateServer(int status, std::string body) {
        // Status and body are captured by value because the handler runs on another thread after
        // the constructor's parameters are gone.
        server.Get("/GetDate", [status, body](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            // No kept-alive connection for the server to wait out when it stops.
            response.set_header("Connection", "close");
            response.set_content(body, "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        // The loop below waits until the server really runs, so that a stop() soon afterwards
        // finds it listening and the join can finish.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ServiceRequest::setServicesUrl("http://127.0.0.1:" + std::to_string(port));
    }
    ~DateServer() {
        // The thread uses the server member, so it has to end before the members are destroyed.
        server.stop();
        thread.join();
        ServiceRequest::useBuildSettings();
    }

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

TEST_F(MainSceneTest, TheDateAnswerSetsTodayAndTheSpinnerWaitsForIt) {
    struct Case {
        int status;
        const char* body;
        DailyCycle::Date today;
        bool failed;
    };
    // The answer is read as four digits of year, two of month and two of day. Anything after that
    // is ignored, so 20261224093015 gives 2026, 12, 24. An empty answer with status 200 is no
    // failure; it sets a date of zeros.
    for (const Case& c : {Case{200, "20261224093015", {2026, 12, 24}, false},
                          Case{200, "202612", {2026, 12, 0}, false},  // short: the missing day reads 0
                          Case{200, "", {0, 0, 0}, false},
                          Case{500, "oops", {0, 0, 0}, true}}) {
        SCOPED_TRACE(c.body);
        // Date and tip are cleared so that a value left by the case before cannot pass for this
        // one's result.
        DataCenter::getInstance()->setToday(0, 0, 0);
        AndroidInterface::getInstance()->showTipPop("");
        DateServer server(c.status, c.body);
        MainScene* menu = openMenu();
        tap(menu->getRoot(), "Button_Daily_0");
        EXPECT_TRUE(host->isProgressDialogShown());
        // The spinner takes touches until the answer comes: the carousel does not turn.
        tapPosition(0);
        // The answer comes over a real socket, so real time has to pass as well as game frames.
        // The bound of 600 rounds ends the loop if no answer arrives.
        for (int frame = 0; frame < 600 && host->isProgressDialogShown(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            stepFrames(1);
        }
        EXPECT_FALSE(host->isProgressDialogShown());
        // The touch made under the spinner would have moved this button to index 1.
        EXPECT_EQ(menu->getCarouselButton(Mode::TopList).index, 0);
        EXPECT_EQ(DataCenter::getInstance()->getDailyCycle().getToday().number(), c.today.number());
        // Compares two truth values: the tip must appear when the request failed and must be
        // absent when it did not.
        EXPECT_EQ(lastTip() == ReadString::text("strID_jiazaishibai"), c.failed);
        Director::getInstance()->reset();
    }
}

}  // namespace
