#pragma once

// SIGTERM and SIGINT ask the program to leave in order: the hosts see the request at the next
// frame, leave their loop, run the background and exit routines (so the game saves) and end with
// 128 + the signal's number. SDL's own handlers, which would only post a quit event a headless run
// never reads, are kept out.
class ExitSignals {
public:
    // Before SDL is started.
    static void install();
    // The signal that asked for the exit, or 0.
    static int caught();
    // The exit code after that signal (143 for SIGTERM, 130 for SIGINT).
    static int exitCode() { return 128 + caught(); }
    // Forgets a caught signal (tests).
    static void clear();
};
