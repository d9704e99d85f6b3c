#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

class Action;
class GameWorld;
class LabelAtlas;
class ReusableMoveBy;

// A "+amount" gold label that rises briefly over the hero after a gold pickup; pooled by the world.
class FloatGold : public Layer {
public:
    static FloatGold* create();

    // Shows "+amount" at position, drifts up for 0.3 s, hides and goes back to the world's pool.
    void showGold(const Vec2& position, int amount, GameWorld* world);
    void recycle();

    LabelAtlas* getLabel() const { return label; }

protected:
    FloatGold() = default;
    ~FloatGold() override;
    bool init() override;

private:
    LabelAtlas* label = nullptr;
    GameWorld* world = nullptr;
    // Show, rise, hide, back to the pool: kept and rerun for every amount shown.
    ReusableMoveBy* rise = nullptr;
    Action* showing = nullptr;
};
