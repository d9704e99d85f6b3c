/*
 * Checks the text that StatData builds from the player's profile, and how uploadData() saves that
 * data and posts it. The first test compares the text alone, while the other two send it over real
 * HTTP to a local server on its own thread, so the bodies are gathered under a lock and waited
 * for. The limit of one upload a minute follows the shared Clock, which the tests move by hand
 * instead of sleeping. Host, service URL and HTTP client are shared by the whole process, so
 * TearDown deals with all three.
 */
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ProfileFixture.h"
#include "engine/HttpClient.h"
#include "profile/StatisticsUpload.h"
#include "startup/AndroidInterface.h"
#include "startup/ServiceRequest.h"
#include "startup/PlatformHost.h"

namespace {

using namespace std::chrono_literals;

// A statistics service on 127.0.0.1 that keeps every body posted to "/StatData".
class StatisticsServer {
public:
    StatisticsServer() {
        server_.Post("/StatData", [this](const httplib::Request& request, httplib::Response& response) {
            // This handler runs on a server thread while the test reads from its own, so bodies_
            // is touched only under the mutex.
            std::lock_guard lock(mutex_);
            bodies_.push_back(request.body);
            arrived_.notify_all();
            response.set_content("ignored", "text/plain");
        });
        // Binding comes before the thread starts, so port_ is already set when the constructor
        // returns and host() can be used at once.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~StatisticsServer() {
        // stop() makes listen_after_bind() return. Without it join() would wait for ever, and
        // destroying a thread that is still joinable would end the process.
        server_.stop();
        thread_.join();
    }

    std::string host() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    // The bodies once `count` have arrived (or what came within a generous wait).
    std::vector<std::string> waitForBodies(size_t count) {
        std::unique_lock lock(mutex_);
        // The predicate is checked before the first wait too, so bodies that came early are not
        // missed. After ten seconds the list is returned as it is, so callers check its size.
        arrived_.wait_for(lock, 10s, [&] { return bodies_.size() >= count; });
        return bodies_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> bodies_;
};

// A host whose device id needs escaping in a form body.
class OddDeviceHost : public HostBridge {
public:
    std::string getChannelName() override { return "test"; }
    // Escaped, this becomes dev%201%26level%3D99. Sent raw, the & and = would add a second level
    // field to the form.
    std::string getDeviceID() override { return "dev 1&level=99"; }
    std::string getVersionInfo() override { return "1.0"; }
    std::string getUserID() override { return "user"; }
    bool isZh() override { return false; }
    void vibrator(int) override {}
    void showProgressDialog() override {}
    void dismissProgressDialog() override {}
    void changeName(const std::string&, std::function<void(const std::string&)>) override {}
    void exitGame(const std::function<void()>&) override {}
};

class StatisticsUploadTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        AndroidInterface::getInstance()->setHost(std::make_unique<OddDeviceHost>());
        profile = &buildProfile();
        stat = profile->getStatData();
    }
    void TearDown() override {
        // The test body has ended by now, so a StatisticsServer local to it has already stopped.
        HttpClient::getInstance()->shutdown();
        ServiceRequest::useBuildSettings();
        AndroidInterface::getInstance()->setHost(createPlatformHost());
        ProfileFixture::TearDown();
    }

    DataCenter* profile = nullptr;
    StatData* stat = nullptr;
};

// Pieces are written with their & signs so that a match covers a whole field: "&signTimes=1&" does
// not match signTimes=12.
bool contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

}  // namespace

TEST_F(StatisticsUploadTest, TextCarriesTheProfileInItsFixedOrder) {
    HeroData& hero = profile->getHeroData();
    hero.gold.encode(1234);
    hero.diamond.encode(56);
    profile->checkResult(1100, 0);  // rank 3, 45 into it
    profile->updateProgress(2, 3);
    // One entry holds 0 and the other 10, yet both weapons are reported as 1: the text tells that
    // an entry exists, not its value.
    hero.guns[22] = 0;
    hero.guns[87] = 10;
    profile->getUserData()->setLevelStar(2, 3);
    profile->getUserData()->addGunPiece(61, 12);
    profile->getUserData()->setStarRewardGot(1, 16);
    stat->signTimes = 2;
    // Two times for the same level give both extremes, 90 as the longest and 70 as the shortest.
    // The play count stays 0, so it is not raised here.
    stat->updateLevelPlayTime(1, 1, 90);
    stat->updateLevelPlayTime(1, 1, 70);
    stat->playGoldModeTimes = 4;

    std::string text = stat->getUrlAndData();
    // rfind with position 0 can match only at the very start, so this checks the prefix and the
    // order of its fields. Progress 2, 3 reads as 11, which fits eight levels of the first season
    // plus three.
    EXPECT_EQ(text.rfind("userid=dev%201%26level%3D99&level=3&exp=45&diamond=56&gold=1234&progress=11&signTimes=2"
                         "&getOnlineTimes=0&unlimited=0&version=3&firstEnterTime=20261223&uploadTime=20261223"
                         "&levelStar1=0&level1LongestTime=90&level1ShortestTime=70&level1PlayTimes=0&level1Grenade=0"
                         "&level1Health=0&level1Fullscreen=0&levelStar2=3&",
                         0),
              0u)
        << text;
    EXPECT_TRUE(contains(text, "&level3LongestTime=0&level3ShortestTime=0&"));  // never won
    EXPECT_TRUE(contains(text, "&level24Fullscreen=0&totalBuyGrenades=0&totalBuyHealths=0&totalBuyFullscreens=0"
                               "&MP5=0&M4A1=0&AK47=1&M16A3=0&Gating=0&GatingRock=0&M37=0&RMT870=0&M1216=0&XM1014=0"
                               "&RPG=0&RPG4=0&GreenLine=0&FireGun=0&IceGun=1"
                               "&AK47Piece=0&M16A3Piece=12&PlayToplistTimes=0&PlayGoldModeTimes=4&MaxGoldInGoldMode=0"
                               "&Season1Star8Reward=0&Season1Star16Reward=1&Season1Star24Reward=0"));
    EXPECT_TRUE(text.ends_with("&Season3Star24Reward=0")) << text;
    EXPECT_FALSE(contains(text, "level25"));

    // The text is built from the current profile on each call, so the reward turns unlimited from
    // 0 to 1 without a reload.
    profile->giveItemByReward(12, 1);
    EXPECT_TRUE(contains(stat->getUrlAndData(), "&unlimited=1&"));
}

TEST_F(StatisticsUploadTest, AtMostOneUploadAMinuteToARealServer) {
    StatisticsServer server;
    ServiceRequest::setServicesUrl(server.host());
    stat->signTimes = 1;
    stat->uploadData();
    EXPECT_TRUE(saves.exists("StatData.dat"));  // saved just before sending
    const double firstUpload = stat->getLastUploadTime();
    // This value must never reach the server: both calls made with it fall inside the first
    // minute.
    stat->signTimes = 2;
    stat->uploadData();  // the menu shown again at once
    Clock::getInstance()->advance(59.9);
    stat->uploadData();
    EXPECT_EQ(stat->getLastUploadTime(), firstUpload);
    // 59.9 and 0.1 seconds make exactly 60, which is already enough. The upload time is in
    // milliseconds, hence 60000 below.
    Clock::getInstance()->advance(0.1);
    stat->signTimes = 3;
    stat->uploadData();  // a minute after the first
    EXPECT_EQ(stat->getLastUploadTime(), firstUpload + 60000);

    // The client may run both at once, so they can arrive in either order.
    std::vector<std::string> bodies = server.waitForBodies(2);
    ASSERT_EQ(bodies.size(), 2u);
    // Puts the body with signTimes=1 first. The second half of the condition keeps the order
    // strict, since two bodies that both match must compare as equal.
    std::sort(bodies.begin(), bodies.end(), [](const std::string& a, const std::string& b) {
        return a.find("&signTimes=1&") != std::string::npos && b.find("&signTimes=1&") == std::string::npos;
    });
    EXPECT_TRUE(contains(bodies[0], "&signTimes=1&"));
    EXPECT_TRUE(contains(bodies[1], "&signTimes=3&"));
    EXPECT_EQ(bodies[0].rfind("userid=", 0), 0u);
    // A fresh object shows what the last permitted upload saved, independent of the values still
    // held by stat.
    StatData onDisk;
    ASSERT_TRUE(onDisk.loadData());
    EXPECT_EQ(onDisk.signTimes, 3);
}

TEST_F(StatisticsUploadTest, UnreachableServiceChangesNothing) {
    StatisticsServer server;
    std::string reachable = server.host();
    ServiceRequest::setServicesUrl("http://127.0.0.1:1/");
    stat->uploadData();
    // The attempt counts even though nobody answers: the time is set and the file written, so the
    // next upload has to wait its minute.
    EXPECT_GT(stat->getLastUploadTime(), 0);
    EXPECT_TRUE(saves.exists("StatData.dat"));
    // Nothing waits for the answer; the next permitted upload goes out as usual.
    ServiceRequest::setServicesUrl(reachable);
    Clock::getInstance()->advance(60);
    stat->uploadData();
    // The first upload went to the other address, so this server receives just the second one.
    EXPECT_EQ(server.waitForBodies(1).size(), 1u);
}
