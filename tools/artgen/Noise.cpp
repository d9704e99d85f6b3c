/*
 * Produces repeatable pseudo-random numbers and smooth noise. Rng advances one 64-bit state that
 * its other draws go through, so results depend on the order of calls. The noise functions keep no
 * state: fractalNoise sums octaves of valueNoise, which blends hashed values from the four grid
 * corners around a point.
 */
#include "Noise.h"

#include <cmath>

namespace artgen {

uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly, so the quotient cannot round up to 1.
float Rng::uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

float Rng::range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

// A zero or negative n gives 0 without advancing the state.
int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }

namespace {

float lattice(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Keeps the remainder non-negative: with period 4, -1 becomes 3 and 4 becomes 0.
int wrap(int v, int period) {
    if (period <= 0) return v;
    int m = v % period;
    return m < 0 ? m + period : m;
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float valueNoise(float x, float y, uint32_t seed, int period) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = smooth(x - fx), ty = smooth(y - fy);
    float v00 = lattice(wrap(ix, period), wrap(iy, period), seed);
    float v10 = lattice(wrap(ix + 1, period), wrap(iy, period), seed);
    float v01 = lattice(wrap(ix, period), wrap(iy + 1, period), seed);
    float v11 = lattice(wrap(ix + 1, period), wrap(iy + 1, period), seed);
    float top = v00 + (v10 - v00) * tx;
    float bottom = v01 + (v11 - v01) * tx;
    return top + (bottom - top) * ty;
}

float fractalNoise(float x, float y, uint32_t seed, int octaves, int period) {
    float sum = 0, weight = 0, amplitude = 1, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        // The period grows with the frequency: 4 becomes 8 cells at frequency 2, which is still 4
        // input units.
        sum += amplitude * valueNoise(x * frequency, y * frequency, seed + static_cast<uint32_t>(i) * 101u,
                                      period > 0 ? period * static_cast<int>(frequency) : 0);
        weight += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.0f;
    }
    return sum / weight;
}

}  // namespace artgen
