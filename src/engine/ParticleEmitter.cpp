/*
 * Turns a config into moving particles: update() converts elapsed time into whole births, has
 * emit() draw each newborn's random values, then ages and moves the whole list by the same step.
 * emit() stores the changes of colour, size and spin as rates per second, so update() needs no
 * record of a particle's age. Stopping ends births alone; the living particles still run out their
 * time.
 */
#include "engine/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float degreesToRadians = 3.14159265358979f / 180.f;

// Uniform in [base - variance, base + variance], from the game's one random source.
float vary(float base, float variance) { return base + variance * float(drand48() * 2.0 - 1.0); }

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

Color4F varyColor(const Color4F& base, const Color4F& variance) {
    return {clamp01(vary(base.r, variance.r)), clamp01(vary(base.g, variance.g)), clamp01(vary(base.b, variance.b)),
            clamp01(vary(base.a, variance.a))};
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleConfig& config) : config_(config) {
    // update() holds births to maxParticles, so push_back does not reallocate unless that limit is
    // raised later.
    particles_.reserve(size_t(config_.maxParticles));
}

void ParticleEmitter::reset() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCarry_ = 0;
}

void ParticleEmitter::emit(Vec2 emitPoint) {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = vary(c.life, c.lifeVariance);
    // A life of 1 with variance 2 draws from -1 to 3; a draw at or below zero makes no particle,
    // which also keeps the division for inverseLife off zero.
    if (p.timeToLive <= 0) return;
    p.origin = emitPoint;
    p.position = emitPoint + Vec2(vary(0, c.positionVariance.x), vary(0, c.positionVariance.y));
    float direction = vary(c.angle, c.angleVariance) * degreesToRadians;
    p.velocity = Vec2(std::cos(direction), std::sin(direction)) * vary(c.speed, c.speedVariance);
    p.radialAcceleration = vary(c.radialAcceleration, c.radialAccelerationVariance);
    p.tangentialAcceleration = vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);

    p.color = varyColor(c.startColor, c.startColorVariance);
    // Without an end colour the end is the start already drawn, so the rates come out as zero.
    Color4F end = c.hasEndColor ? varyColor(c.endColor, c.endColorVariance) : p.color;
    float inverseLife = 1.f / p.timeToLive;
    p.colorDelta = {(end.r - p.color.r) * inverseLife, (end.g - p.color.g) * inverseLife,
                    (end.b - p.color.b) * inverseLife, (end.a - p.color.a) * inverseLife};

    p.size = std::max(0.f, vary(c.startSize, c.startSizeVariance));
    float endSize = c.endSize < 0 ? p.size : std::max(0.f, vary(c.endSize, c.endSizeVariance));
    p.sizeDelta = (endSize - p.size) * inverseLife;

    p.rotation = vary(c.startSpin, c.startSpinVariance);
    // Spin has no "keep the start" value: startSpin 90 with endSpin left at 0 turns back to 0 over
    // the life.
    p.rotationDelta = (vary(c.endSpin, c.endSpinVariance) - p.rotation) * inverseLife;
    particles_.push_back(p);
}

void ParticleEmitter::update(float dt, Vec2 emitPoint) {
    if (active_) {
        float rate = config_.effectiveEmissionRate();
        if (rate > 0) {
            // The fraction of a birth is carried over: a rate of 30 at 60 updates a second adds
            // 0.5 each time, so every second update bears one particle.
            emitCarry_ += dt * rate;
            // Births that find the system full are dropped, not saved up.
            float due = std::floor(emitCarry_);
            emitCarry_ -= due;
            float room = float(config_.maxParticles) - float(particles_.size());
            // Limited as a float before the cast, so a huge due cannot overflow int. With 98 of
            // 100 alive and 5 due, 2 are born.
            int births = due > 0 ? int(std::min(due, std::max(room, 0.f))) : 0;  // false for NaN too
            for (int i = 0; i < births; ++i) emit(emitPoint);
        }
        elapsed_ += dt;
        // Checked after the births, so a duration of 0 can still emit in its first update.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order does not matter for additive or small particles; swap-remove keeps this cheap.
            p = particles_.back();
            particles_.pop_back();
            // i stays put, because the particle just moved into this slot has not been aged yet.
            continue;
        }
        Vec2 outward = (p.position - p.origin).normalized();
        // Outward turned a quarter counterclockwise: (1, 0) becomes (0, 1).
        Vec2 tangent(-outward.y, outward.x);
        Vec2 acceleration = config_.gravity + outward * p.radialAcceleration + tangent * p.tangentialAcceleration;
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
        p.color = {p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt, p.color.b + p.colorDelta.b * dt,
                   p.color.a + p.colorDelta.a * dt};
        p.size = std::max(0.f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        ++i;
    }
}
