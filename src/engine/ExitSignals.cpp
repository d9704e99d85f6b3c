/*
 * Records SIGTERM and SIGINT as a number in one atomic that the program polls. A later signal
 * overwrites an earlier one, and clear sets it back to 0.
 */
#include "engine/ExitSignals.h"

#include <SDL.h>

#include <atomic>
#include <csignal>

namespace {

std::atomic<int> caughtSignal{0};

extern "C" void noteSignal(int number) { caughtSignal.store(number); }

}  // namespace

void ExitSignals::install() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGTERM, SIGINT}) sigaction(number, &action, nullptr);
}

int ExitSignals::caught() { return caughtSignal.load(); }

void ExitSignals::clear() { caughtSignal.store(0); }
