/*
 * Drives the bridge between the game and its host: the renaming flow, the answers given without a
 * host, leaving the game, and popups. A rename goes from changeName(), which keeps a callback, to
 * changeNameCallBack(), which checks the answer, shows a tip, stores a good name and calls back.
 * The bridge, the director and the data centre are shared instances, so what a test installs in
 * them must be taken out again.
 */
#include <gtest/gtest.h>

#include "profile/DataCenter.h"
#include "data/TempResources.h"
#include "engine/Director.h"
#include "host/DesktopHost.h"
#include "startup/AndroidInterface.h"

namespace {
// Texts and forbidden words for the renaming flow, with the real tables and host.
class Renaming : public ::testing::Test {
protected:
    // Writes the tables before DataCenter is initialised, then points the name store and the tips
    // at this fixture, so the tests can read what would be stored or shown.
    void SetUp() override {
        res_.write("data/userData.json",
                   "[{\"id\":\"strID_hanyoumingganci\",\"c0\":\"The name holds \\\"%s\\\"\"},"
                   "{\"id\":\"strID_gaiminshibai\",\"c0\":\"Renaming failed\"},"
                   "{\"id\":\"strID_gaiminchenggong\",\"c0\":\"Name changed\"}]");
        res_.write("data/Keywords.xml", "<K><k keyword='boss'/><k keyword='ad'/><k keyword=''/></K>");
        DataCenter::getInstance()->initGunData();
        DataCenter::getInstance()->getNameFilter().setNameStore([this](const std::string& name) { stored_ = name; });
        auto host = std::make_unique<DesktopHost>();
        host_ = host.get();
        bridge_->setHost(std::move(host));
        bridge_->setTipPopHandler([this](const std::string& text) { tips_.push_back(text); });
    }
    // The handlers capture this fixture, while the bridge and the name filter live on. Left in
    // place, they would write into a destroyed object at the next rename or tip.
    void TearDown() override {
        DataCenter::getInstance()->getNameFilter().setNameStore(nullptr);
        bridge_->setTipPopHandler(nullptr);
        bridge_->setHost(std::make_unique<DesktopHost>());
    }

    TempResources res_;
    AndroidInterface* bridge_ = AndroidInterface::getInstance();
    DesktopHost* host_ = nullptr;
    std::string stored_;
    std::vector<std::string> tips_;
};
}  // namespace

// True means refused. The three names hold the word at the start, at the end and in the middle,
// and tips_ is emptied each time so that exactly one tip is expected per name.
TEST_F(Renaming, ForbiddenWordsAnywhereAreRefusedNamingTheFirstInTheList) {
    for (const char* name : {"bossman", "bigboss", "the_boss_"}) {
        tips_.clear();
        EXPECT_TRUE(bridge_->checkKeyworld(name)) << name;
        EXPECT_EQ(tips_, std::vector<std::string>{"The name holds \"boss\""});
    }
    EXPECT_TRUE(bridge_->checkKeyworld("adboss"));  // both occur: the list's first word is named
    EXPECT_EQ(tips_.back(), "The name holds \"boss\"");
    tips_.clear();
    EXPECT_FALSE(bridge_->checkKeyworld("Zed"));  // the empty word in the table refuses nothing
    EXPECT_TRUE(tips_.empty());
}

// A refused answer does not use up the request: after three of them the counter is still 0, and
// "Zed" then brings the one call.
TEST_F(Renaming, EmptyAndDefaultNamesAreRefusedAndAGoodNameIsStored) {
    int called = 0;
    bridge_->changeName([&] { ++called; }, "UserName");
    bridge_->changeNameCallBack("");
    bridge_->changeNameCallBack("UserName");
    bridge_->changeNameCallBack("ad hoc");
    // "ad hoc" gets the tip that names the forbidden word, while the empty and the default name
    // get the general one.
    EXPECT_EQ(tips_, (std::vector<std::string>{"Renaming failed", "Renaming failed", "The name holds \"ad\""}));
    EXPECT_EQ(stored_, "");
    EXPECT_EQ(called, 0);
    bridge_->changeNameCallBack("Zed");
    EXPECT_EQ(tips_.back(), "Name changed");
    EXPECT_EQ(stored_, "Zed");
    EXPECT_EQ(called, 1);
}

// The bridge keeps one request at a time. The second changeName() replaces the first callback, so
// a single answer reaches the second caller alone.
TEST_F(Renaming, OnlyTheLaterOfTwoRequestsIsCalledBack) {
    int first = 0, second = 0;
    bridge_->changeName([&] { ++first; }, "a");
    bridge_->changeName([&] { ++second; }, "b");
    bridge_->changeNameCallBack("Zed");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Renaming, AnAnswerWithNoKeptRequestStillStoresTheName) {
    bridge_->changeNameCallBack("Solo");
    EXPECT_EQ(stored_, "Solo");
}

// With no host, texts come back empty and questions are answered with false, while vibrator() and
// exitGame() simply return. A desktop host is put back at the end for the tests that follow.
TEST(AndroidInterface, WithoutAHostEveryRequestAnswersItsDefault) {
    AndroidInterface* bridge = AndroidInterface::getInstance();
    bridge->setHost(nullptr);
    EXPECT_EQ(bridge->getDeviceID(), "");
    EXPECT_EQ(bridge->getChannelName(), "");
    EXPECT_FALSE(bridge->isZh());
    bridge->vibrator(100);
    bridge->exitGame();
    EXPECT_FALSE(bridge->isReliveAdReady());
    EXPECT_FALSE(bridge->isInserAdReady());
    bridge->setHost(std::make_unique<DesktopHost>());
    EXPECT_EQ(bridge->getChannelName(), "desktop");
}

TEST(AndroidInterface, ExitOnTheDesktopEndsTheFrameLoop) {
    Director* director = Director::getInstance();
    // Clears an earlier end request that would make the check pass by itself. The reset at the end
    // keeps this one from stopping a later frame loop.
    director->reset();
    AndroidInterface::getInstance()->exitGame();
    EXPECT_TRUE(director->isEndRequested());
    director->reset();
}

TEST(AndroidInterface, PopupsReachTheRegisteredDialogs) {
    AndroidInterface* bridge = AndroidInterface::getInstance();
    std::pair<int, int> got;
    // Captures a local pair by reference, so the handler is removed right after the call.
    bridge->setGetItemPopHandler([&](int type, int num) { got = {type, num}; });
    showGetItemPop(2, 500);
    bridge->setGetItemPopHandler(nullptr);
    EXPECT_EQ(got, std::make_pair(2, 500));
    showTipPop("hello");  // no dialog registered: kept, nothing breaks
    EXPECT_EQ(bridge->getLastTip(), "hello");
}
