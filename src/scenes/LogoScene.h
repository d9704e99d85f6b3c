#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"

// The splash: "splash.png" on black while the menu atlas "ui/ui0.plist" loads, then the title.
class LogoScene : public Layer {
public:
    static constexpr float kShowSeconds = 1.2f;
    static constexpr const char* kMenuAtlas = "ui/ui0.plist";

    static Scene* scene();
    // Registers the frames of the menu atlas.
    static void loadSpriteFrames();
    void goNextScene();

    void onEnterTransitionDidFinish() override;

protected:
    LogoScene() = default;
    bool init() override;
};
