#pragma once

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

    // The headless frame loop: simulated clock, fixed frames of the Director's interval, until
    // the Director is ended or maxFrames frames have run (maxFrames < 0: no limit). Returns the
    // program's exit code.
    int runHeadless(long maxFrames);

private:
    static Application* instance_;
};
