// Music: the battle loop, the menu loop and the win and lose stings. Loops are whole bars long and
// every note's tail wraps to the start, so they repeat without a click.
#include <cmath>

#include "Families.h"
#include "Noise.h"
#include "Synth.h"

namespace artgen {

namespace {

struct Groove {
    float bpm;
    int bars;
    float beat() const { return 60.0f / bpm; }
    float bar() const { return beat() * 4; }
    float length() const { return bar() * bars; }
};

Buffer kick() {
    Buffer b = tone(0.35f, 140, 42, Wave::Sine);
    shape(b, 0.001f, 0.12f);
    return b;
}

Buffer snare(uint64_t seed) {
    Buffer n = noise(0.25f, seed);
    filter(n, Filter::BandPass, 3000, 1800, 1.2f);
    shape(n, 0.001f, 0.07f);
    Buffer body = tone(0.15f, 220, 160, Wave::Triangle);
    shape(body, 0.001f, 0.04f);
    mixInto(n, body, 0.6f);
    return n;
}

Buffer hat(uint64_t seed, float decay) {
    Buffer n = noise(0.12f, seed);
    filter(n, Filter::HighPass, 7000, 7000, 0.8f);
    shape(n, 0.001f, decay);
    return n;
}

Buffer pluck(int note, float seconds, Wave wave, float cutoff, float decay) {
    Buffer b = tone(seconds, noteFrequency(note), noteFrequency(note), wave);
    Buffer detune = tone(seconds, noteFrequency(note) * 1.006f, noteFrequency(note) * 1.006f, wave);
    mixInto(b, detune, 0.6f);
    filter(b, Filter::LowPass, cutoff, cutoff * 0.4f, 1.2f);
    shape(b, 0.004f, decay);
    return b;
}

Buffer pad(const int* chord, float seconds) {
    Buffer b;
    for (int k = 0; k < 3; ++k) {
        Buffer v = tone(seconds, noteFrequency(chord[k]), noteFrequency(chord[k]), Wave::Saw, 0.08f);
        filter(v, Filter::LowPass, 1200, 900, 0.8f);
        mixInto(b, v, 0.33f);
    }
    fade(b, seconds * 0.3f, seconds * 0.4f);
    return b;
}

// A minor: i - VI - III - VII, roots as MIDI notes.
const int kRoots[4] = {45, 41, 48, 43};
const int kChords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
const int kScale[7] = {0, 2, 3, 5, 7, 8, 10};

// 20 bars at 128 bpm (37.5 s): intro, two verses, a breakdown and a last verse, each varied by the seed.
Buffer battleLoop() {
    const Groove g{128, 20};
    Buffer song(samplesFor(g.length()), 0.0f);
    Rng rng(2026);
    Buffer kickHit = kick();
    for (int bar = 0; bar < g.bars; ++bar) {
        int section = bar < 4 ? 0 : bar < 12 ? 1 : bar < 16 ? 2 : 3;
        int chord = bar % 4;
        float t0 = bar * g.bar();
        // Drums: four on the floor, snare on 2 and 4, eighth hats; the breakdown keeps only hats.
        for (int step = 0; step < 16; ++step) {
            float at = t0 + step * g.beat() / 4;
            if (section != 2 && step % 4 == 0) mixLooped(song, kickHit, 0.9f, at);
            if (section >= 1 && section != 2 && (step == 4 || step == 12)) mixLooped(song, snare(bar * 16 + step), 0.55f, at);
            if (section == 3 && step == 14 && bar % 2 == 1) mixLooped(song, snare(bar * 31 + step), 0.35f, at);
            if (step % 2 == 0 || section == 3) mixLooped(song, hat(bar * 100 + step, step % 4 == 2 ? 0.05f : 0.02f), 0.18f, at);
            // A snare roll closes every fourth bar.
            if (bar % 4 == 3 && step >= 12) mixLooped(song, snare(bar * 57 + step), 0.25f + 0.08f * (step - 12), at);
        }
        // Bass: driving eighths on the root, an octave jump now and then.
        if (section != 2) {
            for (int e = 0; e < 8; ++e) {
                int note = kRoots[chord] - 12 + ((e == 3 || e == 7) && rng.uniform() < 0.5f ? 12 : 0);
                mixLooped(song, pluck(note, 0.3f, Wave::Saw, 700, 0.1f), 0.35f, t0 + e * g.beat() / 2);
            }
        }
        // Pads in the breakdown and the last verse.
        if (section >= 2) mixLooped(song, pad(kChords[chord], g.bar()), 0.22f, t0);
        // Lead: a sixteenth arpeggio of the chord in the verses, with seeded passing notes.
        if (section == 1 || section == 3) {
            for (int s16 = 0; s16 < 16; ++s16) {
                if (rng.uniform() < (section == 1 ? 0.35f : 0.2f)) continue;
                int note = kChords[chord][s16 % 3] + 12;
                if (rng.uniform() < 0.2f) note = 69 + kScale[rng.below(7)];
                mixLooped(song, pluck(note, 0.18f, Wave::Square, 2600, 0.06f), 0.12f, t0 + s16 * g.beat() / 4);
            }
        }
        // Breakdown melody: slow notes over the pads.
        if (section == 2) {
            for (int q = 0; q < 4; q += 2) {
                int note = 69 + kScale[rng.below(7)];
                mixLooped(song, pluck(note, g.beat() * 2, Wave::Triangle, 3000, 0.5f), 0.2f, t0 + q * g.beat());
            }
        }
    }
    softClip(song, 1.4f);
    normalize(song, 0.8f);
    return song;
}

// 8 bars at 90 bpm: a calm pad and a slow arpeggio.
Buffer menuLoop() {
    const Groove g{90, 8};
    Buffer song(samplesFor(g.length()), 0.0f);
    Rng rng(77);
    for (int bar = 0; bar < g.bars; ++bar) {
        int chord = bar % 4;
        float t0 = bar * g.bar();
        mixLooped(song, pad(kChords[chord], g.bar() * 1.05f), 0.3f, t0);
        for (int e = 0; e < 8; ++e) {
            int note = kChords[chord][(e * 2) % 3] + (e >= 4 ? 12 : 0);
            mixLooped(song, pluck(note, 0.6f, Wave::Triangle, 2500, 0.25f), 0.18f, t0 + e * g.beat() / 2);
        }
        mixLooped(song, pluck(kRoots[chord] - 12, g.bar(), Wave::Sine, 500, 0.8f), 0.35f, t0);
        if (bar % 2 == 1) mixLooped(song, hat(bar, 0.08f), 0.08f, t0 + g.beat() * 3.5f);
        (void)rng;
    }
    normalize(song, 0.7f);
    return song;
}

Buffer sting(const std::vector<int>& notes, float step, float hold) {
    Buffer b;
    for (size_t i = 0; i < notes.size(); ++i) {
        bool last = i + 1 == notes.size();
        mixInto(b, pluck(notes[i], last ? hold : step * 1.5f, Wave::Square, 3000, last ? hold * 0.4f : step), 0.5f, step * i);
        mixInto(b, pluck(notes[i] - 12, last ? hold : step * 1.5f, Wave::Triangle, 1500, last ? hold * 0.4f : step), 0.4f, step * i);
    }
    echo(b, 0.18f, 0.25f, 3);
    fade(b, 0.0f, 0.2f);
    normalize(b, 0.8f);
    return b;
}

}  // namespace

void makeMusic(Output& out, const Tables&) {
    out.writeWav("audio/background_action1.wav", battleLoop(), kSampleRate);
    out.writeWav("audio/background_menu.wav", menuLoop(), kSampleRate);
    out.writeWav("audio/win.wav", sting({72, 76, 79, 84, 79, 84}, 0.14f, 1.6f), kSampleRate);
    out.writeWav("audio/lose.wav", sting({69, 68, 67, 66, 57}, 0.3f, 1.8f), kSampleRate);
}

}  // namespace artgen
