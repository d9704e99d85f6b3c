#pragma once

#include <string>
#include <vector>

class Scene;

// The scenes and dialogs `--scene NAME` opens directly (screenshots, tests), by the class name;
// a dialog opens over the main menu. The dialogs reach scenes through the same table.
class SceneTable {
public:
    using Factory = Scene* (*)();
    struct Entry {
        const char* name;
        Factory create;
    };

    // nullptr for an unknown name or a scene that could not be built.
    static Scene* create(const std::string& name);
    static bool has(const std::string& name);
    static std::vector<std::string> names();
    // Lets the dialogs open scenes by name.
    static void install();
};
