// Plays every campaign and expert level once, headless, with the autopilot and a strong loadout (the
// Golden Gatling, gun 69, with unlimited ammunition, prepared by grant_rewards), each battle a process
// of its own with a copy of that save, as many at once as the machine gives this program cores.
// Every battle must end (a win or a loss) within 20 minutes of battle clock and ask for no sprite
// frame that is missing. Exits 1 with one line per battle that did not.
//
//   battle_sweep HORDEFIRE GRANT_REWARDS [RES_DIR]
//
// Figures: sweep_battles, sweep_failures, sweep_wins, sweep_longest_clock_s, sweep_seconds.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "startup/SpawnedProgram.h"


namespace {

namespace fs = std::filesystem;

constexpr int kSeasons = 6;
constexpr int kLevels = 8;
constexpr int kModes[] = {1, 2};
// 20 * 60 gives 1200 seconds of battle clock. kFrameLimit turns that into 1200 * 60 + 600 = 72,600
// frames, so the extra 600 are ten seconds at 60 frames a second.
constexpr float kClockLimitSeconds = 20 * 60;
// A little past the clock limit: a battle still running there has failed.
constexpr int kFrameLimit = static_cast<int>(kClockLimitSeconds * 60) + 600;
// Every battle gets the same seed, as text because it goes straight onto the command line.
constexpr const char* kSeed = "1";

struct Battle {
    int mode;
    int season;
    int level;
    // Gives "2,6,8" for mode 2, season 6, level 8. The same text is the --battle argument and part
    // of the save directory's and output file's names, so it must stay unique to each battle and
    // valid in a file name.
    std::string name() const {
        return std::to_string(mode) + "," + std::to_string(season) + "," + std::to_string(level);
    }
};

// One finished battle's summary line, read as the flat JSON object it is.
struct Summary {
    std::string outcome;
    float clock = 0;
    // Starts at -1 so that a battle without a summary cannot pass the test for zero missing
    // frames.
    int missingFrames = -1;
};

// Finds the first "key": in the line and takes the text up to the next comma or closing brace,
// without its quotes: from {"mode":1,"outcome":"win"} the key outcome gives win. The match needs
// the colon right after the key, and a value that itself held a comma or brace would be cut there.
// An absent key gives an empty string.
std::string field(const std::string& line, const std::string& key) {
    const std::string quoted = "\"" + key + "\":";
    const size_t at = line.find(quoted);
    if (at == std::string::npos) return "";
    size_t begin = at + quoted.size();
    size_t end = line.find_first_of(",}", begin);
    std::string value = line.substr(begin, end - begin);
    value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
    return value;
}

// Other output may surround the summary, so only lines starting with {"mode" count and the last of
// them wins. With no such line, or no readable file, it returns false and leaves the summary at
// its defaults.
bool readSummary(const fs::path& output, Summary& summary) {
    std::ifstream in(output);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (line.rfind("{\"mode\"", 0) == 0) last = line;
    }
    if (last.empty()) return false;
    summary.outcome = field(last, "outcome");
    summary.clock = std::strtof(field(last, "clock").c_str(), nullptr);
    summary.missingFrames = std::atoi(field(last, "missingFrames").c_str());
    return true;
}


// Counts the processors in this process's affinity mask, so a run pinned to two cores plays two
// battles at a time. Falls back to one when the mask cannot be read.
int coresGiven() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: battle_sweep HORDEFIRE GRANT_REWARDS [RES_DIR]\n");
        return 2;
    }
    const std::string game = fs::absolute(argv[1]).string();
    const std::string grant = fs::absolute(argv[2]).string();
    const std::string resources = argc > 3 ? fs::absolute(argv[3]).string() : bench::builtResources();
    bench::ScratchDirectory scratch;
    if (scratch.path().empty()) return 1;
    const fs::path work = scratch.path();
    const auto started = std::chrono::steady_clock::now();

    const fs::path granted = work / "granted";
    fs::create_directories(granted);
    const pid_t granter = SpawnedProgram::start({grant, "--res", resources, "--save-dir", granted.string(), "--reward", "10:1",
                                  "--reward", "12:1", "--arm", "69"},
                                 work / "grant.txt");
    // The grant must have finished before the battles start, because each one copies the directory
    // it fills.
    if (granter < 0 || SpawnedProgram::waitFor(granter) != 0) {
        std::fprintf(stderr, "battle_sweep: grant_rewards failed\n");
        return 1;
    }

    // 2 modes * 6 seasons * 8 levels make 96 battles. A battle's index here also identifies it in
    // running and exitCodes.
    std::vector<Battle> battles;
    for (int mode : kModes)
        for (int season = 1; season <= kSeasons; ++season)
            for (int level = 1; level <= kLevels; ++level) battles.push_back({mode, season, level});

    const int parallel = coresGiven();
    std::map<pid_t, size_t> running;
    // A battle whose exit is never collected keeps -1 and so counts as failed.
    std::vector<int> exitCodes(battles.size(), -1);
    size_t next = 0;
    while (next < battles.size() || !running.empty()) {
        // Fills every free slot first; the loop then blocks until one child ends, which frees a
        // slot for the next battle.
        while (next < battles.size() && static_cast<int>(running.size()) < parallel) {
            const Battle& battle = battles[next];
            const fs::path save = work / ("save-" + battle.name());
            fs::copy(granted, save, fs::copy_options::recursive);
            const pid_t pid = SpawnedProgram::start({game, "--headless", "--res", resources, "--save-dir", save.string(), "--battle",
                                      battle.name(), "--autoplay", "--seed", kSeed, "--frames",
                                      std::to_string(kFrameLimit), "--summary"},
                                     work / ("out-" + battle.name() + ".txt"));
            if (pid < 0) {
                std::fprintf(stderr, "battle_sweep: could not start %s\n", game.c_str());
                return 1;
            }
            running[pid] = next++;
        }
        int status = 0;
        // Takes whichever child ends first, so battles may finish in any order and the process id
        // leads back to the index.
        const pid_t done = wait(&status);
        if (done < 0) break;
        const auto found = running.find(done);
        if (found == running.end()) continue;
        // A battle ended by a signal has no exit status and is recorded as -1.
        exitCodes[found->second] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        running.erase(found);
    }

    int failures = 0;
    int wins = 0;
    float longest = 0;
    for (size_t index = 0; index < battles.size(); ++index) {
        const std::string name = battles[index].name();
        Summary summary;
        const bool read = readSummary(work / ("out-" + name + ".txt"), summary);
        const bool ended = read && (summary.outcome == "win" || summary.outcome == "lose");
        // A loss passes as well as a win: what counts is a clean exit, a decided battle, a clock
        // of at most 1200 seconds and no missing frame.
        const bool ok = exitCodes[index] == 0 && ended && summary.clock <= kClockLimitSeconds &&
                        summary.missingFrames == 0;
        // Failed battles count here too, as long as they left a summary.
        if (read) longest = std::max(longest, summary.clock);
        if (read && summary.outcome == "win") ++wins;
        if (!ok) {
            ++failures;
            std::printf("FAILED %s: exit %d, outcome %s, clock %.1f s, missing frames %d\n", name.c_str(),
                        exitCodes[index], read ? summary.outcome.c_str() : "(no summary)", summary.clock,
                        summary.missingFrames);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("FIGURE sweep_battles %zu\n", battles.size());
    std::printf("FIGURE sweep_failures %d\n", failures);
    std::printf("FIGURE sweep_wins %d\n", wins);
    std::printf("FIGURE sweep_longest_clock_s %.1f\n", longest);
    std::printf("FIGURE sweep_seconds %.1f\n", seconds);
    return failures == 0 ? 0 : 1;
}
