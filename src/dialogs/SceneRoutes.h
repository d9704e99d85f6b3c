#pragma once

#include <functional>
#include <string>

class Scene;

// How a dialog opens a scene without knowing the scenes above it: the scene table installs its
// factory at start-up. A scene that has not been built yet is not there: the player is told so in a
// tip and nothing changes.
class SceneRoutes {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr const char* kNotThereTextKey = "strID_gongnengweikaifang";

    using Factory = std::function<Scene*(const std::string& name)>;
    static void install(Factory factory);

    // The named scene, or nullptr when there is none.
    static Scene* create(const std::string& name);
    // Replace or push the running scene with a 0.5 s fade; false (after the tip) when there is none.
    static bool replace(const std::string& name);
    static bool push(const std::string& name);
};
