#pragma once

#include <functional>

#include "engine/Application.h"

class Scene;

// The game's application object: the launch, background and foreground routines in their order.
// What the steps do to the profile and the scenes is handed in by the program, which knows every
// subsystem; this class only keeps the order.
class GameApplication : public Application {
public:
    struct Steps {
        std::function<void()> buildProfile;     // tables, saves, settings, language
        std::function<Scene*()> firstScene;     // run without a transition
        std::function<void()> enterBackground;  // pause a battle, save what changed
        std::function<void()> enterForeground;  // re-check the day
        std::function<void()> pauseMusic;
        std::function<void()> resumeMusic;
        std::function<void()> terminate;        // the exit save
    };

    // headless: no window and no audio device.
    GameApplication(bool headless, Steps steps);
    // Stops the HTTP worker and closes the audio.
    ~GameApplication() override;

    // The resource decoder's key and sign and the "resX" search path: how the game reads its
    // resources, for every command that reads them. After the resource root is set.
    static void prepareResources();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;

private:
    static void run(const std::function<void()>& step) {
        if (step) step();
    }

    bool headless;
    Steps steps;
};
