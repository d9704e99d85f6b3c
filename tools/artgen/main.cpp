// artgen: writes the battle's sprite sheets, images, particles and sounds into a resource tree.
//   artgen --out DIR [--data DIR] [--only NAME] [--contact DIR]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "Families.h"
#include "MenuAtlas.h"

namespace {

// Runs a table of named generator functions on a small thread pool, all writing to one Output and
// reading one set of tables. main parses the options, picks the jobs, lets workers claim them
// through a shared counter, and joins the pool before it looks at the failure flag. Since jobs run
// at the same time, a new generator must not rely on another having finished first.
struct Job {
    const char* name;
    void (*run)(artgen::Output&, const artgen::Tables&);
};

// Biggest first, so the thread pool ends together.
const Job kJobs[] = {
    {"werewolf", artgen::makeWerewolf}, {"wyvern", artgen::makeWyvern},     {"golem", artgen::makeGolem},
    {"brutes", artgen::makeBrutes},     {"zombies", artgen::makeZombies},   {"vampires", artgen::makeVampires},
    {"music", artgen::makeMusic},       {"effects", artgen::makeEffects},   {"floors", artgen::makeFloors},
    {"sounds", artgen::makeSounds},     {"frozen", artgen::makeFrozen},     {"hero", artgen::makeHero},
    {"ui", artgen::makeUi},             {"menus", artgen::makeMenus},       {"particles", artgen::makeParticles},
    {"preview", artgen::makePreview},   {"level-menus", artgen::makeLevelMenus}, {"economy", artgen::makeEconomy},
};

int usage() {
    std::fprintf(stderr, "usage: artgen --out DIR [--data DIR] [--only NAME] [--contact DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, dataDir, only, contactDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Every option takes a value, so a last argument with none after it ends in the usage
        // text.
        if (i + 1 >= argc) return usage();
        if (arg == "--out") outDir = argv[++i];
        else if (arg == "--data") dataDir = argv[++i];
        else if (arg == "--only") only = argv[++i];
        else if (arg == "--contact") contactDir = argv[++i];
        else return usage();
    }
    if (outDir.empty()) return usage();

    auto start = std::chrono::steady_clock::now();
    artgen::Output out(outDir);
    out.setContactDir(contactDir);
    artgen::Tables tables = artgen::Tables::load(dataDir);

    std::vector<const Job*> jobs;
    for (const auto& job : kJobs)
        if (only.empty() || only == job.name) jobs.push_back(&job);
    if (jobs.empty()) {
        std::fprintf(stderr, "artgen: no family named %s\n", only.c_str());
        return 2;
    }

    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        // The increment returns the old value, so each index goes to just one worker; a worker
        // stops once its index reaches the job count.
        for (size_t i; (i = next++) < jobs.size();) {
            // An exception leaving a thread function would end the whole process. Caught here, it
            // marks the run as failed and the worker goes on to the next job.
            try {
                jobs[i]->run(out, tables);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "artgen: %s failed: %s\n", jobs[i]->name, e.what());
                failed = true;
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one: 0 gives
    // 1 thread, 16 gives 4.
    unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    if (failed) return 1;

    // A run limited by --only covers one family, so it leaves the manifest alone; a failed run has
    // already returned.
    if (only.empty()) out.writeManifest("art-manifest.txt");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %.1f MB in %.1f s\n", out.bytesWritten() / 1048576.0, seconds);
    return 0;
}
