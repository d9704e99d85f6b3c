#pragma once

#include <string>

#include "engine/Geometry.h"

// The numbers a particle emitter works from, read from a particle file (docs/particle-format.md).
struct ParticleConfig {
    enum class PositionType { Free, Relative, Grouped };
    // A file asking for more is held to this many; beyond it a typo would eat the memory.
    static constexpr int kMostParticles = 10000;
    // Sizes (and their variances) are held within this many pixels either way, for the same reason.
    static constexpr float kLargestParticle = 1024;

    std::string texturePath;  // resolved against the file's folder; empty: plain squares
    int maxParticles = 100;
    float duration = -1;      // -1: emits until stopped
    float emissionRate = -1;  // below 0: maxParticles / life
    float life = 1, lifeVariance = 0;
    float speed = 100, speedVariance = 0;
    float angle = 90, angleVariance = 0;
    Vec2 gravity;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    Vec2 positionVariance;
    float startSize = 16, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // endSize -1: keeps the start size
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 1}, endColorVariance{0, 0, 0, 0};
    bool hasEndColor = false;
    PositionType positionType = PositionType::Free;
    bool additive = false;

    float effectiveEmissionRate() const;

    // Parses a particle file's text. On a malformed file sets error and returns false, leaving the
    // defaults in place. folder is prefixed to the texture name.
    static bool parse(const std::string& xml, const std::string& folder, ParticleConfig& config, std::string& error);
    // Reads a particle file through the file search paths; a missing or malformed file is reported
    // once on stderr and gives the defaults.
    static ParticleConfig load(const std::string& path);
};
