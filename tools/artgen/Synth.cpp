/*
 * Builds and edits mono sample buffers: tone and noise create one, and the other routines reshape
 * a buffer in place or add one into another. Lengths, start times and delays given in seconds
 * become sample counts through samplesFor. No state lives between calls, so the result depends on
 * the order the caller picks: mixInto and echo can lengthen a buffer, and a fade applied earlier
 * then no longer sits at its end.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"

namespace artgen {

namespace {
constexpr float kPi = 3.14159265f;
}

// Truncates to whole samples and treats negative times as zero: 0.5 s gives 11025.
size_t samplesFor(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate); }

Buffer tone(float seconds, float f0, float f1, Wave wave, float vibrato) {
    Buffer b(samplesFor(seconds));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / b.size();
        // Equal steps in time multiply the pitch by equal ratios, so 200 to 800 Hz passes 400
        // halfway. Both ends must be above zero.
        float f = f0 * std::pow(f1 / f0, t);
        if (vibrato > 0) f *= std::pow(2.0f, vibrato / 12.0f * std::sin(2 * kPi * 6.0f * i / kSampleRate));
        // Summing the phase sample by sample keeps the wave continuous while f changes.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        float p = static_cast<float>(phase);
        switch (wave) {
        case Wave::Sine: b[i] = std::sin(2 * kPi * p); break;
        case Wave::Square: b[i] = p < 0.5f ? 0.7f : -0.7f; break;
        case Wave::Saw: b[i] = 2 * p - 1; break;
        case Wave::Triangle: b[i] = 4 * std::fabs(p - 0.5f) - 1; break;
        }
    }
    return b;
}

Buffer noise(float seconds, uint64_t seed) {
    Buffer b(samplesFor(seconds));
    Rng rng(seed);
    for (auto& v : b) v = rng.uniform() * 2 - 1;
    return b;
}

void shape(Buffer& b, float attack, float decay) {
    size_t a = samplesFor(attack);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float env = i < a ? static_cast<float>(i) / std::max<size_t>(a, 1) : std::exp(-(t - attack) / std::max(decay, 1e-4f));
        b[i] *= env;
    }
}

void fade(Buffer& b, float in, float out) {
    size_t fi = samplesFor(in), fo = samplesFor(out);
    for (size_t i = 0; i < b.size(); ++i) {
        float g = 1;
        if (i < fi) g *= static_cast<float>(i) / fi;
        // Written as a sum because b.size() - fo would wrap around when the buffer is shorter than
        // the fade. With 100 samples and fo 10, sample 91 gets 0.9 and sample 99 gets 0.1.
        if (i + fo > b.size()) g *= static_cast<float>(b.size() - i) / std::max<size_t>(fo, 1);
        b[i] *= g;
    }
}

void filter(Buffer& b, Filter mode, float c0, float c1, float resonance) {
    float low = 0, band = 0;
    float damp = std::clamp(1.0f / std::max(resonance, 0.1f), 0.05f, 2.0f);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / std::max<size_t>(b.size(), 1);
        float cutoff = c0 * std::pow(c1 / c0, t);
        // The coefficient hits its 0.99 limit at about 3.6 kHz, so higher cutoffs act alike.
        float f = std::clamp(2.0f * std::sin(kPi * std::min(cutoff, kSampleRate * 0.22f) / kSampleRate), 0.0f, 0.99f);
        low += f * band;
        float high = b[i] - low - damp * band;
        band += f * high;
        b[i] = mode == Filter::LowPass ? low : mode == Filter::HighPass ? high : band;
    }
}

void mixInto(Buffer& dst, const Buffer& src, float gain, float at) {
    size_t start = samplesFor(at);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void mixLooped(Buffer& dst, const Buffer& src, float gain, float at) {
    if (dst.empty()) return;
    size_t start = samplesFor(at);
    for (size_t i = 0; i < src.size(); ++i) dst[(start + i) % dst.size()] += src[i] * gain;
}

void normalize(Buffer& b, float peak) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m < 1e-6f) return;
    for (auto& v : b) v *= peak / m;
}

void softClip(Buffer& b, float drive) {
    for (auto& v : b) v = std::tanh(v * drive) / std::tanh(drive);
}

void echo(Buffer& b, float delaySeconds, float feedback, int taps) {
    size_t d = samplesFor(delaySeconds);
    size_t original = b.size();
    b.resize(original + d * taps, 0.0f);
    // Runs forward in place, so b[i - d] already holds its own echoes: feedback 0.5 gives repeats
    // of 0.5, 0.25, 0.125.
    for (size_t i = d; i < b.size(); ++i) b[i] += b[i - d] * feedback;
}

void tremolo(Buffer& b, float rate, float depth) {
    for (size_t i = 0; i < b.size(); ++i) b[i] *= 1.0f - depth * (0.5f + 0.5f * std::sin(2 * kPi * rate * i / kSampleRate));
}

float noteFrequency(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

}  // namespace artgen
