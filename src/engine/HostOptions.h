#pragma once

#include <string>

// What the command line asks of the host that runs the application.
struct HostOptions {
    long maxFrames = -1;         // below 0: until the window closes or the game ends
    std::string screenshotPath;  // empty: no screenshot
    int frameWidth = 800;        // the window's (headless: the frame's) size in pixels
    int frameHeight = 480;
};
