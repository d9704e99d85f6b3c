#pragma once

#include <string>

class InputRecorder;
class InputReplay;

// What the command line asks of the host that runs the application.
struct HostOptions {
    long maxFrames = -1;         // below 0: until the window closes or the game ends
    std::string screenshotPath;  // empty: no screenshot
    int frameWidth = 800;        // the window's (headless: the frame's) size in pixels
    int frameHeight = 480;
    InputRecorder* recorder = nullptr;  // not owned: every input event goes to it
    InputReplay* replay = nullptr;      // not owned: fed in before each frame, instead of live input
    // The window opens at the size and full-screen state it had last time (kept in the settings).
    bool rememberWindow = false;
};
