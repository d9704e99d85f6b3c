// Seeded randomness: the same numbers on every build.
#pragma once

#include <cstdint>

namespace artgen {

// splitmix64: small, fast and identical everywhere (std distributions are not).
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    float uniform();                       // [0, 1)
    float range(float lo, float hi);       // [lo, hi)
    int below(int n);                      // [0, n)

private:
    uint64_t state_;
};

// Smooth value noise in [0, 1]. With period > 0 it repeats every `period` units on both axes.
float valueNoise(float x, float y, uint32_t seed, int period = 0);
// Sum of octaves, still in [0, 1]; each octave doubles the frequency (and the period).
float fractalNoise(float x, float y, uint32_t seed, int octaves, int period = 0);

}  // namespace artgen
