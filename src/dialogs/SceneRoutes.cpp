/*
 * Opens scenes by name through one installed factory. Both replace and push build the scene first
 * and touch the Director only when there is one, so a failed call leaves the running scene as it
 * was.
 */
#include "dialogs/SceneRoutes.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "startup/AndroidInterface.h"

namespace {

SceneRoutes::Factory& factory() {
    // Constructed on the first call, so install does not depend on static initialisation order.
    static SceneRoutes::Factory installed;
    return installed;
}

Scene* createOrTell(const std::string& name) {
    Scene* scene = SceneRoutes::create(name);
    if (scene == nullptr) {
        AndroidInterface* host = AndroidInterface::getInstance();
        host->showToast(host->localText(SceneRoutes::kNotThereTextKey).c_str());
    }
    return scene;
}

}  // namespace

void SceneRoutes::install(Factory made) { factory() = std::move(made); }

// Calling an empty std::function throws, hence the test before the call.
Scene* SceneRoutes::create(const std::string& name) { return factory() ? factory()(name) : nullptr; }

bool SceneRoutes::replace(const std::string& name) {
    Scene* scene = createOrTell(name);
    if (scene != nullptr) Director::getInstance()->replaceScene(scene, kFadeSeconds);
    return scene != nullptr;
}

bool SceneRoutes::push(const std::string& name) {
    Scene* scene = createOrTell(name);
    if (scene != nullptr) Director::getInstance()->pushScene(scene, kFadeSeconds);
    return scene != nullptr;
}
