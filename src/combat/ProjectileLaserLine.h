#pragma once

#include "combat/GameProjectile.h"

class Sprite;

// The beam: a line that flashes out from the gun and, as it fades, hurts every enemy along its
// whole length once. It does not fly; pierce and the hit list play no part.
class ProjectileLaserLine : public GameProjectile {
public:
    static constexpr int kKind = 102;
    // Seconds of each half of the flash; the damage lands when both are over.
    static constexpr float kFlashHalfSeconds = 0.13333334f;
    // Reach when the beam image is missing (the image is drawn as long as the gun's range).
    static constexpr float kFallbackLength = 450.0f;

    static ProjectileLaserLine* create(GameWorld* world);
    bool init() override;
    void Update(float dt) override;
    void startByTarget(GameBot* shooter, const Vec2& direction, float damage, float speed, float pierce,
                       float crit) override;

    // The damage at the end of the flash.
    void checkAttack();
    float getLength() const;

private:
    explicit ProjectileLaserLine(GameWorld* world);

    Sprite* beam = nullptr;
};
