#pragma once

#include "engine/HostOptions.h"

class Application;

// Runs the application in a resizable desktop window: the design area fills the window after the
// resolution policy and the running scene is laid out again whenever the window changes size; F11
// and Alt+Enter toggle full screen; frames come every 1/60 s, drawn only a few times a second while
// nothing moves; closing the window ends the program. Losing focus or being minimised sends the
// application to the background; coming back brings it to the foreground. Leaving (window closed,
// game ended, frames done, SIGTERM / SIGINT) goes through the background routine, then the exit
// routine, so the game saves what it saves there. A recorded or replayed session steps whole
// frames on the simulated clock, as a headless run does, so that the two play out alike.
class WindowHost {
public:
    // Returns the program's exit code; 1 when no window can be opened.
    static int run(Application& application, const HostOptions& options);
};
