// CPU of a paused game window against the same window in a running battle: software drawing on a
// virtual display (Xvfb), 10 s of each, the game's own CPU time read from /proc. A paused battle
// (the first help page of a new player's first level) draws a few frames a second; a running one
// (the autopilot in level 1-2) draws every frame.
// Prints FIGURE paused_cpu_seconds, running_cpu_seconds and paused_cpu_ratio (target: below 0.2).

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "../tests/startup/VirtualDisplay.h"

namespace {

constexpr auto kWarmUp = std::chrono::milliseconds(2000);
constexpr auto kMeasured = std::chrono::milliseconds(10000);

// User and system seconds the process has used so far; -1 when it is gone.
double cpuSeconds(pid_t pid) {
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    size_t afterName = stat.rfind(')');
    if (afterName == std::string::npos) return -1;
    std::istringstream fields(stat.substr(afterName + 2));
    std::string field;
    long user = 0, system = 0;
    // Fields 3..13 precede utime (14) and stime (15).
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) user = std::stol(field);
        if (index == 15) system = std::stol(field);
    }
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

// The CPU seconds of the game window over the measured stretch.
double measure(const std::string& display, const std::vector<std::string>& battle) {
    bench::ScratchDirectory saves;
    std::vector<std::string> arguments = {bench::builtResources() + "/../hordefire", "--frames", "100000", "--save-dir",
                                          saves.path()};
    arguments.insert(arguments.end(), battle.begin(), battle.end());
    ChildProcess game(arguments, "/dev/null",
                      {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"});
    if (!game.started()) return -1;
    std::this_thread::sleep_for(kWarmUp);
    double before = cpuSeconds(game.pid());
    std::this_thread::sleep_for(kMeasured);
    double after = cpuSeconds(game.pid());
    game.signal(SIGTERM);
    game.wait(std::chrono::seconds(5));
    return before < 0 || after < 0 ? -1 : after - before;
}

}  // namespace

int main() {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        std::printf("paused_window_bench: Xvfb is not installed (Debian package xvfb); nothing measured\n");
        return 0;
    }
    bench::ScratchDirectory scratch;
    VirtualDisplay server(scratch.path());
    const std::string& display = server.name();
    if (display.empty()) {
        std::fprintf(stderr, "paused_window_bench: Xvfb did not start\n");
        return 1;
    }
    double paused = measure(display, {"--battle", "1,1,1"});
    double running = measure(display, {"--battle", "1,2,1", "--autoplay", "--seed", "3"});
    if (paused < 0 || running <= 0) {
        std::fprintf(stderr, "paused_window_bench: the game window did not run\n");
        return 1;
    }
    std::printf("FIGURE paused_cpu_seconds %.2f\n", paused);
    std::printf("FIGURE running_cpu_seconds %.2f\n", running);
    std::printf("FIGURE paused_cpu_ratio %.3f\n", paused / running);
    return 0;
}
