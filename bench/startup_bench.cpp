// Start-up timing: how long the game takes to get its data in before the first scene.
// Prints one `FIGURE <name> <value>` line per figure. Each section is one entry of kSections.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/DataCenter.h"
#include "data/ReadString.h"
#include "engine/FileUtils.h"

namespace {
constexpr int kRuns = 15;

struct Section {
    const char* figure;    // printed as FIGURE <figure> <median ms>
    double budgetMilliseconds;  // the target on one core; its share is printed as <figure>_budget_pct
    std::function<void()> run;
};

// Every table read at start-up, and the string file the first scene reads.
void loadEveryTable() {
    DataCenter::getInstance()->initGunData();
    ReadString::purge();
    ReadString::getInstance();
}

const std::vector<Section> kSections = {
    {"table_load_ms", 30.0, loadEveryTable},
};

double medianMilliseconds(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::string builtResources() {
    std::error_code error;
    std::filesystem::path binary = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::string("res") : (binary.parent_path() / "res").string();
}
}  // namespace

int main(int argc, char** argv) {
    std::string res = argc > 1 ? argv[1] : builtResources();
    FileUtils::getInstance()->setSearchPaths({res});
    std::filesystem::path scratch = std::filesystem::temp_directory_path() / "hordefire-startup-bench";
    FileUtils::getInstance()->setWritablePath(scratch.string());
    if (!ReadString::getInstance()) {
        std::fprintf(stderr, "startup_bench: no texts under %s (usage: startup_bench [RES_DIR])\n", res.c_str());
        return 1;
    }
    for (const Section& section : kSections) {
        double milliseconds = medianMilliseconds(section.run);
        std::printf("FIGURE %s %.3f\n", section.figure, milliseconds);
        std::string share = section.figure;
        share = share.substr(0, share.rfind("_ms")) + "_budget_pct";
        std::printf("FIGURE %s %.1f\n", share.c_str(), 100.0 * milliseconds / section.budgetMilliseconds);
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return 0;
}
