#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Sprite.h"

class Action;
class ReusableMoveBy;

// A sprite of the battle's floor prints and small effects that the world reuses. It keeps the
// actions it runs, built on first use, so that a battle's frames build none.
class EffectSprite : public Sprite {
public:
    // Slots of kept actions: a look's own sequence, the fade-out of an old print.
    enum Slot { kLookSlot = 0, kFadeOutSlot = 1, kSlotCount = 2 };

    static EffectSprite* create(const std::string& frameName);

    // Runs the action kept in the slot, built by `build` the first time.
    void play(Slot slot, const std::function<Action*()>& build);
    // Builds the slot's action now, if it has none yet, without running it.
    void prepare(Slot slot, const std::function<Action*()>& build);
    // Moves by delta over the seconds (a throw of blood); one kept action serves every throw.
    void moveBy(float seconds, const Vec2& delta);

protected:
    EffectSprite() = default;
    ~EffectSprite() override;

private:
    std::array<Action*, kSlotCount> kept{};
    ReusableMoveBy* throwAction = nullptr;
};
