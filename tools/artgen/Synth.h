// Sound synthesis: oscillators, noise, envelopes and filters on mono float buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen {

constexpr int kSampleRate = 22050;

using Buffer = std::vector<float>;

enum class Wave { Sine, Square, Saw, Triangle };

size_t samplesFor(float seconds);
// A tone whose pitch glides exponentially from f0 to f1 over its length; `vibrato` in semitones at 6 Hz.
Buffer tone(float seconds, float f0, float f1, Wave wave, float vibrato = 0.0f);
Buffer noise(float seconds, uint64_t seed);
// Amplitude: attack, then exponential decay with the given time constant.
void shape(Buffer& b, float attack, float decay);
// Fades in and out over the given times (linear).
void fade(Buffer& b, float in, float out);
// Resonant state-variable filter with a cutoff that glides from c0 to c1 (Hz).
enum class Filter { LowPass, HighPass, BandPass };
void filter(Buffer& b, Filter mode, float c0, float c1, float resonance = 0.7f);
// Adds `src` times `gain` into `dst` starting `at` seconds in; `dst` grows as needed.
void mixInto(Buffer& dst, const Buffer& src, float gain, float at = 0.0f);
// Adds `src` wrapping past the end back to the start (for seamless loops).
void mixLooped(Buffer& dst, const Buffer& src, float gain, float at);
void normalize(Buffer& b, float peak);
void softClip(Buffer& b, float drive);
// A short feedback echo, for room and tails.
void echo(Buffer& b, float delaySeconds, float feedback, int taps);
// Tremolo: amplitude modulation at `rate` Hz of the given depth.
void tremolo(Buffer& b, float rate, float depth);
float noteFrequency(int midiNote);

}  // namespace artgen
