#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the player or a script asked for on the command line.
struct CommandLine {
    enum class Command { Play, ProfileShow, ValidateData, SimulateCampaign };

    Command command = Command::Play;
    bool headless = false;
    std::optional<long> frames;
    std::string resDir;   // empty: the built resources beside the binary
    std::string saveDir;  // empty: $XDG_DATA_HOME/hordefire
    std::optional<long> seed;
    // --battle MODE,SEASON,LEVEL: straight into that battle.
    struct BattleChoice {
        int mode = 1;
        int season = 1;
        int level = 1;
    };
    std::optional<BattleChoice> battle;
    bool autoplay = false;  // the built-in autopilot steers and fires
    bool summary = false;   // one JSON line about the battle at exit
    std::string screenshotPath;  // empty: none; else a PNG of the last frame drawn
    std::string recordPath;      // --record FILE: every input event of the session
    std::string replayPath;      // --replay FILE: a recording fed back at its frames
    bool verbose = false;        // the audio back-end's own messages on the console
    std::string sceneName;       // --scene NAME: open that menu scene or dialog first
    std::string servicesUrl;     // --services URL: where the web services are; empty: the build's
    // simulate-campaign: --mode 1|2|3, --runs K (1..100), --seasons N (the first N, 1..6), --out DIR,
    // --start-profile FILE (a profile to start from instead of a new player).
    int simulateMode = 1;
    int runs = 1;
    int seasons = 6;
    std::string outDir = "campaign";
    std::string startProfile;
    // --window-size WxH: the window's (or the headless frame's) size in pixels.
    std::optional<std::pair<int, int>> windowSize;

    // Parses argv; on a bad option or value returns nothing and sets error to a one-line message.
    // A headless game that nothing would end (no --frames, --autoplay, --replay or TD battle, whose
    // clock ends it) is refused too.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
};
