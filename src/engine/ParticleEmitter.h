#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/ParticleConfig.h"

// The particle simulation without any drawing: emits, moves and ages particles in one coordinate
// space chosen by the owner (world, parent or emitter space, after the positioning type).
class ParticleEmitter {
public:
    struct Particle {
        Vec2 position;
        Vec2 origin;  // where the emitter was at birth; radial and tangential pulls refer to it
        Vec2 velocity;
        float radialAcceleration = 0, tangentialAcceleration = 0;
        Color4F color, colorDelta;
        float size = 0, sizeDelta = 0;
        float rotation = 0, rotationDelta = 0;
        float timeToLive = 0;
    };

    explicit ParticleEmitter(const ParticleConfig& config);

    ParticleConfig& config() { return config_; }
    const ParticleConfig& config() const { return config_; }

    // Advances by dt seconds; new particles are born at emitPoint.
    void update(float dt, Vec2 emitPoint);
    void stop() { active_ = false; }
    void reset();

    bool isActive() const { return active_; }
    // Stopped and every particle gone.
    bool isFinished() const { return !active_ && particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    int getParticleCount() const { return int(particles_.size()); }

private:
    void emit(Vec2 emitPoint);

    ParticleConfig config_;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCarry_ = 0;
};
