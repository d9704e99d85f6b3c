// hordefire-server under load: 64 keep-alive connections on loopback, 90 % TopList and 10 %
// UploadScore, for 10 s against SQLite and again against a throwaway PostgreSQL cluster (when the
// PostgreSQL binaries are installed). 1,000 players are on the boards before the clock starts.
// Prints requests per second and the 99th percentile latency per backend; the target on SQLite is
// at least 5,000 requests per second with a p99 under 20 ms.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/TemporaryDirectory.h"
#include "server/PostgresCluster.h"
#include "server/ServerProcess.h"

namespace {

constexpr int kConnections = 64;
constexpr int kSeededPlayers = 1000;
constexpr auto kDuration = std::chrono::seconds(10);

std::string uploadPath(int player, int score) {
    return "/UploadScore?deviceId=player" + std::to_string(player) + "&gameId=10001&topId=101&score=" +
           std::to_string(score) + "&name=Player" + std::to_string(player) + "&exp=" + std::to_string(score / 3);
}

std::string topListPath(int player, int flag) {
    return "/TopList?deviceId=player" + std::to_string(player) + "&gameId=10001&topId=101&flag=" + std::to_string(flag);
}

struct Outcome {
    double requestsPerSecond = 0;
    double p99Milliseconds = 0;
    long failures = 0;
};

Outcome load(ServerProcess& server) {
    {
        httplib::Client seeder = server.client();
        for (int player = 0; player < kSeededPlayers; ++player) seeder.Get(uploadPath(player, 100 + player * 37 % 50000).c_str());
    }
    std::vector<std::vector<float>> latencies(kConnections);
    std::atomic<long> failures{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> clients;
    auto start = std::chrono::steady_clock::now();
    for (int connection = 0; connection < kConnections; ++connection) {
        clients.emplace_back([&, connection] {
            httplib::Client http = server.client();
            http.set_keep_alive(true);
            std::mt19937 random(connection);
            std::vector<float>& mine = latencies[connection];
            mine.reserve(200000);
            while (!go.load()) std::this_thread::yield();
            auto end = start + kDuration;
            for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
                int player = static_cast<int>(random() % (kSeededPlayers * 2));
                bool upload = random() % 10 == 0;
                std::string path = upload ? uploadPath(player, static_cast<int>(random() % 60000))
                                          : topListPath(player, static_cast<int>(random() % 3));
                httplib::Result result = http.Get(path.c_str());
                auto done = std::chrono::steady_clock::now();
                if (!result || result->status != 200) ++failures;
                float milliseconds = std::chrono::duration<float, std::milli>(done - now).count();
                mine.push_back(upload ? -milliseconds : milliseconds);
            }
        });
    }
    start = std::chrono::steady_clock::now();
    go = true;
    for (std::thread& client : clients) client.join();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Uploads are kept negative so that both kinds can be told apart.
    std::vector<float> all, uploads, lists;
    for (const std::vector<float>& mine : latencies)
        for (float milliseconds : mine) {
            all.push_back(std::abs(milliseconds));
            (milliseconds < 0 ? uploads : lists).push_back(std::abs(milliseconds));
        }
    for (auto [name, kind] : {std::pair<const char*, std::vector<float>*>{"TopList", &lists}, {"UploadScore", &uploads}}) {
        if (kind->empty()) continue;
        std::sort(kind->begin(), kind->end());
        std::printf("  %s: p50 %.2f ms, p99 %.2f ms\n", name, (*kind)[kind->size() / 2], (*kind)[kind->size() * 99 / 100]);
    }
    Outcome outcome;
    outcome.failures = failures;
    if (all.empty()) return outcome;
    std::sort(all.begin(), all.end());
    outcome.requestsPerSecond = all.size() / seconds;
    outcome.p99Milliseconds = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    return outcome;
}

// The machine is shared: its load while measuring says how far the figures can be trusted.
std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string oneMinute;
    file >> oneMinute;
    return oneMinute.empty() ? "unknown" : oneMinute;
}

void report(const char* backend, ServerProcess& server) {
    std::printf("%s: load average %s before the run\n", backend, loadAverage().c_str());
    if (!server.running()) {
        std::printf("%s: the server did not start\n", backend);
        return;
    }
    Outcome outcome = load(server);
    std::printf("%s: %.0f requests/s, p99 %.2f ms, %ld failed\n", backend, outcome.requestsPerSecond,
                outcome.p99Milliseconds, outcome.failures);
    std::printf("FIGURE server_rps_%s %.0f\n", backend, outcome.requestsPerSecond);
    std::printf("FIGURE server_p99_ms_%s %.2f\n", backend, outcome.p99Milliseconds);
}

}  // namespace

int main() {
    // No access log and no rate limit: the figures are the services' own cost.
    const std::vector<std::string> unthrottled = {"--device-rate", "0", "--address-rate", "0"};
    {
        TemporaryDirectory files;
        ServerProcess server(files.path() + "bench.db", unthrottled);
        report("sqlite", server);
    }
    PostgresCluster cluster;
    if (!cluster.running()) {
        std::printf("PostgreSQL: %s; no PostgreSQL figures\n", cluster.problem().c_str());
        return 0;
    }
    ServerProcess server(cluster.address(), unthrottled);
    report("postgresql", server);
    return 0;
}
