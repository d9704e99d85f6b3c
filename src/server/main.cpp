// hordefire-server: the game's date, statistics and leaderboard services.
#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

#include "server/HordefireServer.h"

int main(int argc, char** argv) {
    ServerOptions options;
    std::string error;
    if (!ServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "hordefire-server: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(ServerOptions::usage(), stdout);
        return 0;
    }

    // Memory freed by one request is soon needed by the next: giving it back to the system each
    // time made every free of a large block flush the address translations of every core.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);

    // SIGTERM and SIGINT wait for one thread that asks the server to stop: no request is cut off
    // and the database is closed properly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        HordefireServer server(options);
        int port = server.bind();
        std::printf("hordefire-server listening on http://%s:%d/\n", options.host.c_str(), port);
        std::fflush(stdout);
        std::thread waiter([&server, &stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.stop();
        });
        bool served = server.run();
        if (!served) {
            std::fprintf(stderr, "hordefire-server: serving stopped with an error\n");
            // Let the waiter finish: it is blocked in sigwait until a stop signal comes.
            pthread_kill(waiter.native_handle(), SIGTERM);
        }
        waiter.join();
        std::printf("hordefire-server stopped\n");
        return served ? 0 : 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "hordefire-server: %s\n", failure.what());
        return 1;
    }
}
