/*
 * Sends requests to a local address where nothing listens and checks how ServiceRequest reports
 * the failure. The answer arrives while frames are run, so each test starts a request and then
 * calls waitFor() until its callback has set a flag. The services address and the HTTP client are
 * shared, so TearDown shuts the client down and goes back to the build's settings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/EngineFixture.h"
#include "engine/HttpClient.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "startup/AndroidInterface.h"
#include "startup/ServiceRequest.h"

namespace {

class ServiceRequestTest : public EngineFixture {
protected:
    void TearDown() override {
        HttpClient::getInstance()->shutdown();
        ServiceRequest::useBuildSettings();
        EngineFixture::TearDown();
    }

    // Runs frames until the answer has been handled (or about five seconds have passed).
    static void waitFor(const bool& answered) {
        // The sleep gives the request time to fail, and the frame delivers its answer. The flag is
        // taken by reference because the callback changes it during runFrames().
        for (int i = 0; i < 1000 && !answered; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            runFrames(1);
        }
    }
};

TEST_F(ServiceRequestTest, AnUnreachableServiceAnswersFailureOnTheMainThreadAndLetsTheTargetGo) {
    // This address has no slash at its end, while the other test's has one; address() puts a
    // single slash before the path here.
    ServiceRequest::setServicesUrl("http://127.0.0.1:1");  // nothing listens there
    EXPECT_EQ(ServiceRequest::address(ServiceRequest::Service::Game, "TopList?flag=1"),
              "http://127.0.0.1:1/TopList?flag=1");
    Node* target = Node::create();
    target->retain();
    // Clearing the pool drops the reference left by create(), so the count is 1 before the
    // request. The request adds its own, making 2, and gives it back after the answer.
    AutoreleasePool::getInstance()->clear();  // only this test's reference left
    bool answered = false;
    std::thread::id answeredOn;
    ServiceRequest::Options options;
    options.target = target;
    ServiceRequest::get(ServiceRequest::Service::Date, "GetDate",
                        [&](const ServiceRequest::Answer& answer) {
                            answered = true;
                            answeredOn = std::this_thread::get_id();
                            EXPECT_FALSE(answer.succeeded);
                        },
                        options);
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForConnect(), ServiceRequest::kConnectTimeoutSeconds);
    EXPECT_EQ(target->getReferenceCount(), 2u);  // kept while the request is out
    waitFor(answered);
    ASSERT_TRUE(answered);
    // The callback must run on the thread that runs the frames, not on one of the client's.
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(target->getReferenceCount(), 1u);
    target->release();
}

TEST_F(ServiceRequestTest, OnlyARequestThePlayerWaitsForToastsItsFailure) {
    ServiceRequest::setServicesUrl("http://127.0.0.1:1/");
    AndroidInterface* host = AndroidInterface::getInstance();
    // The lookup returns the key itself, so the tip can be compared with the key and does not
    // depend on any translation.
    host->setTextLookup([](const std::string& key) { return key; });
    for (bool waits : {false, true}) {
        // Clears the tip left by the round before, so that the check below sees only what this
        // request showed.
        host->showTipPop("");
        bool answered = false;
        ServiceRequest::Options options;
        options.playerWaits = waits;
        ServiceRequest::post(ServiceRequest::Service::Game, "StatData", "x=1",
                             [&](const ServiceRequest::Answer&) { answered = true; }, options);
        waitFor(answered);
        ASSERT_TRUE(answered);
        EXPECT_EQ(host->getLastTip() == ServiceRequest::kFailedTextKey, waits);
    }
    host->setTextLookup(nullptr);
}

}  // namespace
