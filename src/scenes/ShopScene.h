#pragma once

#include "scenes/MenuLayer.h"

class Scene;

// The currency exchange: 10 diamonds for 1000 gold. Pushed over the calling scene (a menu or a
// battle) and popped back, so what lies beneath resumes where it was; the profile is saved on leaving.
class ShopScene : public MenuLayer {
public:
    static constexpr const char* kLayout = "ui/ShopScene.csb";
    static constexpr float kLabelDelaySeconds = 0.01f;

    static Scene* scene();
    static ShopScene* create();

    void touchExchangeCallback();
    void touchBackCallback();
    // Shows the balance a moment later, once the exchange has settled.
    void updateGold();
    void delayUpdateGold(float dt);

    void onExit() override;

private:
    ShopScene() = default;
    bool init() override;
};
