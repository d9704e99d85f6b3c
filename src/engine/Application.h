#pragma once

#include <functional>

// The game's application object: the engine calls these three routines. The program creates one
// subclass object and runs it.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    // Once, before the first frame. False ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Once, when the program leaves (after the last frame, before the engine is taken down): the
    // place for the exit save.
    virtual void applicationWillTerminate() {}

    // The headless frame loop: simulated clock, fixed frames of the Director's interval, until
    // the Director is ended, maxFrames frames have run (maxFrames < 0: no limit), beforeFrame
    // answers false or a signal asks for the exit (ExitSignals: then the background routine runs
    // first). Ends with the exit routine. Returns the program's exit code.
    int runHeadless(long maxFrames, const std::function<bool()>& beforeFrame = nullptr);

private:
    static Application* instance_;
};
