#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"

// The notice board shown first at launch ("ui/Bulletin.csb"), for two seconds, then the logo.
class BulletinScene : public Layer {
public:
    static constexpr float kShowSeconds = 2.0f;

    static Scene* scene();
    void goNextScene();

protected:
    BulletinScene() = default;
    bool init() override;
};
