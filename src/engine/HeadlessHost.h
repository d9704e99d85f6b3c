#pragma once

#include "engine/HostOptions.h"

class Application;

// Runs the application without a window: simulated clock, fixed frames, no display. Frames are
// only drawn when a screenshot needs them (the last one), so a long run costs only the logic. A
// replay is fed in before each frame; SIGTERM and SIGINT end the run in order (ExitSignals).
class HeadlessHost {
public:
    // Returns the program's exit code (1 when the screenshot cannot be written).
    static int run(Application& application, const HostOptions& options);
};
