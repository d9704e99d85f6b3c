#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

class LabelAtlas;

// A "+amount" gold label that rises briefly over the hero after a gold pickup; pooled by the world.
// Its rise is a time stamp on a clock (the battle clock), turned into an offset only when drawn.
class FloatGold : public Layer {
public:
    static constexpr float kRiseSeconds = 0.3f;

    // clock: seconds, read whenever the label is drawn; it must outlive the label.
    static FloatGold* create(const float& clock);

    // Shows "+amount" at position, drifting up for kRiseSeconds, then no longer drawn.
    void showGold(const Vec2& position, int amount);
    bool hasRisen() const;

    LabelAtlas* getLabel() const { return label; }
    Vec2 getDrawnPosition() const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    explicit FloatGold(const float& clock) : clock(clock) {}
    bool init() override;

private:
    const float& clock;
    LabelAtlas* label = nullptr;
    Vec2 rise;
    float shownAt = 0;
};
