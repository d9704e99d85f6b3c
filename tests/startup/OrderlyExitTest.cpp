#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/TemporaryDirectory.h"
#include "startup/ChildProcess.h"
#include "startup/GatlingSave.h"

namespace {

TEST(OrderlyExit, ASignalEndsAHeadlessBattleAtOnceAndTheLoadedRoundsGoBackToTheStock) {
    struct Case {
        int signal;
        int status;
    };
    for (Case c : {Case{SIGTERM, 143}, Case{SIGINT, 130}}) {
        TemporaryDirectory saves;
        prepareGatlingSave(saves.path());
        ASSERT_EQ(savedRounds(saves.path(), kGatling), kGatlingRounds);
        // The hero stands still: nothing is fired, so every round must come back. He falls soon, and
        // the relive offer holds the battle open.
        ChildProcess game({HORDEFIRE_BINARY, "--headless", "--battle", "1,1,2", "--frames", "2000000000", "--res",
                           HORDEFIRE_TEST_RES_DIR, "--save-dir", saves.path()});
        ASSERT_TRUE(game.started());
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        ASSERT_TRUE(game.running()) << "the battle should still be going";
        game.signal(c.signal);
        EXPECT_EQ(game.wait(std::chrono::milliseconds(1000)), c.status) << "signal " << c.signal;
        EXPECT_EQ(savedRounds(saves.path(), kGatling), kGatlingRounds) << "signal " << c.signal;
    }
}

}  // namespace
