#pragma once

#include "engine/HostOptions.h"

class Application;

// Runs the application in a resizable desktop window: the design area fills the window after the
// resolution policy, F11 toggles full screen, frames come every 1/60 s, closing the window ends the
// program. Losing focus or being minimised sends the application to the background; coming back
// brings it to the foreground. Leaving (window closed, game ended, frames done) goes through the
// background routine first, so the game saves what it saves there.
class WindowHost {
public:
    // Returns the program's exit code; 1 when no window can be opened.
    static int run(Application& application, const HostOptions& options);
};
