/*
 * Plays a real battle in a window on a virtual display while recording it, then replays the
 * recording headless and expects the same summary. VirtualDisplay supplies the screen and the key
 * presses, ChildProcess runs the game, and GatlingSave prepares the saves and counts the rounds.
 * The window session has to end before its output, recording and save are read, and the replays
 * depend on that recording.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/TemporaryDirectory.h"
#include "startup/ChildProcess.h"
#include "startup/GatlingSave.h"
#include "startup/VirtualDisplay.h"

namespace {

bool installed(const char* program) { return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0; }


// The summary line a run printed.
std::string summaryIn(const std::string& output) {
    // Takes the last summary in the output, up to the end of its line. Output without one is
    // returned whole, so a failed comparison shows what the run printed.
    size_t start = output.rfind("{\"mode\"");
    return start == std::string::npos ? output : output.substr(start, output.find('\n', start) - start);
}

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// About 20 s: a 15-second window session driven by xdotool, then two headless replays.
TEST(HeavyWindowSession, ARecordedWindowBattleReplaysHeadlessToTheSameSummaryTwice) {
    if (!installed("Xvfb") || !installed("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are needed for a window session (Debian packages xvfb, xdotool)";
    TemporaryDirectory scratch;
    VirtualDisplay display(scratch.path());
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";

    TemporaryDirectory windowSaves;
    prepareGatlingSave(windowSaves.path());
    std::string recording = scratch.path() + "session.txt";
    std::string windowOutput = scratch.path() + "window.txt";
    {
        // The run ends by itself after 900 frames, about 15 seconds at 60 frames a second, so the
        // key script has to fit in that time.
        ChildProcess game({HORDEFIRE_BINARY, "--battle", "1,1,1", "--record", recording, "--frames", "900", "--summary",
                           "--res", HORDEFIRE_TEST_RES_DIR, "--save-dir", windowSaves.path()},
                          windowOutput,
                          {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_RENDER_DRIVER=software",
                           "SDL_AUDIODRIVER=dummy"});
        ASSERT_TRUE(game.started());
        // --sync makes xdotool wait until a window with this name exists; the 20-second limit in
        // xdotool() ends the wait if none appears. It prints one window id to a line, and the
        // first is used.
        std::string window = display.xdotool("search --sync --name Hordefire");
        ASSERT_FALSE(window.empty()) << "no game window";
        window = window.substr(0, window.find('\n'));
        // The first line after the header comes once the game has launched and runs its frames.
        for (int waited = 0; waited < 300 && readFile(recording).find(" resize ") == std::string::npos; ++waited)
            pause(100);
        pause(1500);
        // Four help pages and the item guide, by keys only; then walk, change to the Gatling, fire,
        // pause and resume. Keys go to the window itself: without a window manager focus wanders.
        struct Step {
            const char* verb;  // nullptr: a pause only
            const char* key;
        };
        // A key stays down from its keydown step to its keyup step. Each step is followed by 400
        // ms, so \"d\" is held for at least 800 ms, and the space bar, with two empty steps
        // between, for at least 1,200 ms.
        const Step script[] = {
            {"key", "Return"}, {"key", "Return"}, {"key", "Return"},      {"key", "Return"}, {"key", "Return"},
            {"keydown", "d"},  {nullptr, ""},     {"keyup", "d"},         {"key", "e"},      {"keydown", "space"},
            {nullptr, ""},     {nullptr, ""},     {"keyup", "space"},     {"key", "Escape"}, {nullptr, ""},
            {"key", "Escape"}, {"keydown", "w"},  {nullptr, ""},          {"keyup", "w"},
        };
        for (const Step& step : script) {
            if (step.verb != nullptr)
                display.xdotool(std::string(step.verb) + " --window " + window + " " + step.key);
            pause(400);
        }
        EXPECT_EQ(game.wait(std::chrono::seconds(60)), 0);
    }
    std::string recorded = summaryIn(readFile(windowOutput));
    ASSERT_NE(recorded.find("\"frames\":899"), std::string::npos) << recorded;
    size_t clockAt = recorded.find("\"clock\":");
    ASSERT_NE(clockAt, std::string::npos);
    // \"clock\": with its quotes and colon is 8 characters long, so the number starts 8 places
    // after the match.
    EXPECT_GT(std::stod(recorded.substr(clockAt + 8)), 2.0) << "the help pages were left and the battle ran";
    std::string events = readFile(recording);
    // The recording must hold the keys that were sent; without this check, a session that received
    // no input could still replay to an equal summary.
    EXPECT_NE(events.find("key Enter down"), std::string::npos) << events;
    EXPECT_NE(events.find("key Space down"), std::string::npos) << events;

    // The window session ended mid-battle: the rounds left in the Gatling's magazine are back.
    size_t shotsAt = recorded.find("\"shots\":");
    ASSERT_NE(shotsAt, std::string::npos);
    int shots = std::stoi(recorded.substr(shotsAt + 8));
    // Every shot costs one round and the rest return to the stock: after 12 shots, 400 - 12 = 388
    // must be saved.
    EXPECT_EQ(savedRounds(windowSaves.path(), kGatling), kGatlingRounds - shots) << recorded;

    for (int replay = 0; replay < 2; ++replay) {
        TemporaryDirectory saves;
        // Each replay starts from a fresh save prepared like the window session's, because that
        // session has already spent rounds from its own.
        prepareGatlingSave(saves.path());
        std::string output = scratch.path() + "replay" + std::to_string(replay) + ".txt";
        ChildProcess game({HORDEFIRE_BINARY, "--headless", "--replay", recording, "--summary", "--res",
                           HORDEFIRE_TEST_RES_DIR, "--save-dir", saves.path()},
                          output);
        ASSERT_EQ(game.wait(std::chrono::seconds(60)), 0);
        // The whole summary line is compared as text, so a difference in any value fails the test.
        // Running it twice also shows that two replays agree with each other.
        EXPECT_EQ(summaryIn(readFile(output)), recorded) << "replay " << replay;
    }
}

}  // namespace
