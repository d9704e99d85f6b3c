// Every sound effect of the battle and the menus, synthesised. Names are the game's "audio/x.mp3"
// written as "audio/x.wav" (the audio layer finds a missing .mp3 under .wav).
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "Families.h"
#include "Noise.h"
#include "Synth.h"

namespace artgen {

namespace {

// A growl: a buzzing pitch through two formants, with breath.
Buffer voice(float seconds, float f0, float f1, float vowel, uint64_t seed, float vibrato = 0.6f) {
    // The saw and the breath are mixed first and then filtered twice in parallel, so both pass
    // through the same two bands. `vowel` moves the bands up: 0 puts the lower one at 400 to 350
    // and the upper at 1000 to 900, while 1 gives 700 to 600 and 1700 to 1400. Callers also go
    // slightly past 1, as zombieHit does with 0.3 * 4 = 1.2.
    Buffer src = tone(seconds, f0, f1, Wave::Saw, vibrato);
    Buffer breath = noise(seconds, seed);
    mixInto(src, breath, 0.35f);
    Buffer a = src, b = src;
    filter(a, Filter::BandPass, 400 + 300 * vowel, 350 + 250 * vowel, 4);
    filter(b, Filter::BandPass, 1000 + 700 * vowel, 900 + 500 * vowel, 5);
    Buffer out(src.size(), 0.0f);
    mixInto(out, a, 1.0f);
    mixInto(out, b, 0.6f);
    return out;
}

Buffer thump(float seconds, float f0, float f1, float decay) {
    // `decay` is separate from `seconds`, so the sound can die away well before its buffer ends:
    // the pistol asks for 0.12 s with a decay of 0.03.
    Buffer b = tone(seconds, f0, f1, Wave::Sine);
    shape(b, 0.002f, decay);
    return b;
}

Buffer burst(float seconds, uint64_t seed, Filter mode, float c0, float c1, float decay, float resonance = 0.7f) {
    Buffer b = noise(seconds, seed);
    filter(b, mode, c0, c1, resonance);
    shape(b, 0.001f, decay);
    return b;
}

Buffer finish(Buffer b, float peak = 0.85f) {
    // The end is faded before the level is set, so the peak is measured on the samples that get
    // written, and a tail cut off short does not end in a click. Because the level is set here,
    // gains passed to mixInto earlier matter only relative to each other, except ahead of a
    // softClip.
    fade(b, 0.0f, 0.01f);
    normalize(b, peak);
    return b;
}

Buffer chime(const std::vector<int>& notes, float step, float length, Wave wave = Wave::Sine) {
    Buffer out;
    // Note i starts at i * step and rings for `length`, so notes overlap when step is shorter. The
    // open_box chime has four notes 0.09 s apart lasting 0.6 s: the last starts at 0.27 and ends
    // at 0.87. An empty list gives an empty buffer.
    for (size_t i = 0; i < notes.size(); ++i) {
        Buffer n = tone(length, noteFrequency(notes[i]), noteFrequency(notes[i]), wave);
        Buffer overtone = tone(length, noteFrequency(notes[i] + 12), noteFrequency(notes[i] + 12), Wave::Sine);
        mixInto(n, overtone, 0.3f);
        shape(n, 0.003f, length * 0.3f);
        mixInto(out, n, 1.0f, step * i);
    }
    return out;
}

Buffer click(uint64_t seed, float pitch) {
    Buffer b = burst(0.04f, seed, Filter::BandPass, pitch, pitch * 0.7f, 0.008f, 3);
    mixInto(b, thump(0.03f, pitch * 0.3f, pitch * 0.2f, 0.006f), 0.5f);
    return b;
}

// Gun shots by family; `variant` shifts the pitch a little so guns of a family differ.
Buffer gunShot(GunFamily family, unsigned variant) {
    // variant % 7 gives seven steps from 0.82 to 1.18, with 1.0 at remainder 3. Ids seven apart
    // get the same factor; the noise seed still separates them, except for the laser, which uses
    // no noise.
    float v = 1.0f + 0.06f * static_cast<float>(variant % 7) - 0.18f;
    Buffer b;
    switch (family) {
    case GunFamily::Pistol:
        mixInto(b, burst(0.2f, variant, Filter::LowPass, 7000 * v, 1200, 0.04f), 1.0f);
        mixInto(b, thump(0.12f, 220 * v, 70, 0.03f), 0.8f);
        break;
    case GunFamily::Rifle:
        mixInto(b, burst(0.35f, variant, Filter::LowPass, 6000 * v, 700, 0.07f), 1.0f);
        mixInto(b, thump(0.2f, 160 * v, 50, 0.05f), 0.9f);
        echo(b, 0.045f, 0.25f, 3);
        break;
    case GunFamily::MachineGun:
        mixInto(b, burst(0.14f, variant, Filter::LowPass, 5000 * v, 900, 0.03f), 1.0f);
        mixInto(b, thump(0.1f, 140 * v, 55, 0.025f), 1.0f);
        break;
    case GunFamily::Shotgun:
        mixInto(b, burst(0.6f, variant, Filter::LowPass, 3500 * v, 300, 0.12f), 1.0f);
        mixInto(b, thump(0.35f, 100 * v, 35, 0.09f), 1.2f);
        // Echo comes before the clip so that blast and tail are squashed together; finish then
        // brings the level back to the common peak.
        echo(b, 0.07f, 0.3f, 4);
        softClip(b, 2.0f);
        break;
    case GunFamily::Rocket: {
        // The whoosh swells in slowly while its band climbs from 300, and it starts 0.02 s after
        // the launch crack. The crack takes variant + 1 so that the two noises do not share a
        // seed.
        Buffer whoosh = noise(0.9f, variant);
        filter(whoosh, Filter::BandPass, 300, 2200 * v, 2);
        shape(whoosh, 0.12f, 0.35f);
        mixInto(b, burst(0.1f, variant + 1, Filter::LowPass, 4000, 800, 0.02f), 0.8f);
        mixInto(b, thump(0.2f, 120, 50, 0.05f), 0.8f);
        mixInto(b, whoosh, 1.0f, 0.02f);
        break;
    }
    case GunFamily::Laser: {
        Buffer zap = tone(0.28f, 2400 * v, 260, Wave::Saw, 0.4f);
        filter(zap, Filter::LowPass, 6000, 1500, 1.5f);
        shape(zap, 0.002f, 0.08f);
        Buffer ring = tone(0.28f, 1800 * v, 1700 * v, Wave::Sine);
        shape(ring, 0.002f, 0.1f);
        mixInto(b, zap, 1.0f);
        mixInto(b, ring, 0.3f);
        break;
    }
    case GunFamily::Flame: {
        Buffer roar = noise(0.18f, variant);
        filter(roar, Filter::LowPass, 1400 * v, 700, 1.0f);
        tremolo(roar, 28, 0.5f);
        fade(roar, 0.02f, 0.08f);
        mixInto(b, roar, 1.0f);
        break;
    }
    case GunFamily::Frost: {
        Buffer hiss = noise(0.2f, variant);
        filter(hiss, Filter::HighPass, 3000 * v, 4500, 0.8f);
        fade(hiss, 0.02f, 0.1f);
        Buffer shimmer = tone(0.2f, 2637 * v, 3136 * v, Wave::Sine);
        tremolo(shimmer, 40, 0.8f);
        fade(shimmer, 0.01f, 0.12f);
        mixInto(b, hiss, 0.8f);
        mixInto(b, shimmer, 0.25f);
        break;
    }
    }
    return finish(b, family == GunFamily::Flame || family == GunFamily::Frost ? 0.5f : 0.85f);
}

// Reloads: magazine out, magazine in, then the bolt or pump; heavier guns click lower and slower.
Buffer gunReload(GunFamily family, unsigned variant) {
    // `at` is the start in seconds and `pitch` goes to click. Pitches are fixed per family:
    // `variant` only changes the noise seed.
    struct Step {
        float at, pitch;
    };
    std::vector<Step> steps;
    switch (family) {
    case GunFamily::Pistol: steps = {{0.0f, 2600}, {0.22f, 3000}, {0.4f, 3600}}; break;
    case GunFamily::Shotgun: steps = {{0.0f, 1800}, {0.18f, 1800}, {0.36f, 1800}, {0.6f, 1200}, {0.72f, 1500}}; break;
    case GunFamily::Rocket: steps = {{0.0f, 900}, {0.45f, 1300}, {0.7f, 2000}}; break;
    case GunFamily::Laser: steps = {{0.0f, 3200}, {0.3f, 4200}}; break;
    // Rifle, machine gun, flame and frost share this pattern, so with equal variants their reloads
    // are identical.
    default: steps = {{0.0f, 2000}, {0.3f, 2400}, {0.55f, 1500}, {0.65f, 2800}}; break;
    }
    Buffer b;
    // Thirteen seeds per variant leave room for the longest list, five steps, so neighbouring
    // variants do not reuse each other's clicks.
    for (size_t i = 0; i < steps.size(); ++i) mixInto(b, click(variant * 13 + i, steps[i].pitch), 1.0f, steps[i].at);
    if (family == GunFamily::Laser) {
        Buffer hum = tone(0.5f, 200, 900, Wave::Triangle);
        fade(hum, 0.05f, 0.1f);
        mixInto(b, hum, 0.3f, 0.05f);
    }
    // Adds no sound: 0.05 s of silence placed at 0.8 s stretches the buffer to 0.85 s. The longest
    // pattern, the shotgun's, ends near 0.76, so all reloads come out equally long.
    mixInto(b, Buffer(samplesFor(0.05f), 0.0f), 0.0f, 0.8f);
    return finish(b, 0.7f);
}

Buffer zombieHit(int n) {
    // n runs from 1 to 4 here and raises the cutoff, the thump and the voice together, so a higher
    // number is a brighter hit: the cutoff starts at 1400 for 1 and 2000 for 4.
    Buffer b = burst(0.22f, 200 + n, Filter::LowPass, 1200 + 200 * n, 300, 0.05f);
    mixInto(b, thump(0.18f, 130 + 15 * n, 60, 0.05f), 0.9f);
    mixInto(b, voice(0.25f, 110 + 12 * n, 90, 0.3f * n, 300 + n), 0.3f, 0.02f);
    return finish(b, 0.8f);
}

Buffer zombieDie(int n) {
    // Higher n is longer and starts higher: 1 gives 1.05 s from 160, 3 gives 1.35 s from 180. The
    // muffled burst comes in at 0.5 s, under the fading voice.
    Buffer b = voice(0.9f + 0.15f * n, 150 + 10 * n, 60, 0.2f + 0.3f * n, 400 + n);
    shape(b, 0.03f, 0.4f);
    mixInto(b, burst(0.3f, 410 + n, Filter::LowPass, 900, 200, 0.08f), 0.5f, 0.5f);
    return finish(b);
}

Buffer groan(float seconds, float f0, float f1, float vowel, uint64_t seed) {
    Buffer b = voice(seconds, f0, f1, vowel, seed, 0.9f);
    // The fades scale with the length, leaving 30 percent at full level, so a short runner groan
    // swells and dies like a long one.
    fade(b, seconds * 0.25f, seconds * 0.45f);
    return finish(b, 0.75f);
}

Buffer swipe(uint64_t seed, float c0, float c1, float seconds) {
    Buffer b = noise(seconds, seed);
    filter(b, Filter::BandPass, c0, c1, 2.5f);
    // The fades take 95 percent of the length, so the sound is nearly all swell and fall: at 0.28
    // s it is 0.098 in, 0.168 out.
    fade(b, seconds * 0.35f, seconds * 0.6f);
    return finish(b, 0.7f);
}

Buffer explosion() {
    Buffer b = thump(1.4f, 80, 28, 0.35f);
    mixInto(b, burst(1.6f, 900, Filter::LowPass, 3000, 150, 0.35f), 1.2f);
    Buffer crackle = noise(1.0f, 901);
    filter(crackle, Filter::HighPass, 2000, 1000);
    tremolo(crackle, 17, 0.9f);
    shape(crackle, 0.05f, 0.3f);
    mixInto(b, crackle, 0.25f, 0.1f);
    softClip(b, 2.5f);
    return finish(b, 0.9f);
}

Buffer roar(float seconds, float pitch, uint64_t seed, bool fire) {
    Buffer b = voice(seconds, pitch * 1.3f, pitch * 0.8f, 0.8f, seed, 1.5f);
    Buffer sub = tone(seconds, pitch * 0.5f, pitch * 0.4f, Wave::Saw);
    filter(sub, Filter::LowPass, 300, 200);
    mixInto(b, sub, 0.6f);
    // Clipping goes before the fade because it flattens level differences and would undo part of
    // the fade. The flame is mixed in afterwards and stays undistorted.
    softClip(b, 3.0f);
    fade(b, 0.1f, seconds * 0.5f);
    if (fire) {
        Buffer flame = noise(seconds, seed + 1);
        filter(flame, Filter::LowPass, 2500, 800);
        tremolo(flame, 23, 0.6f);
        fade(flame, 0.05f, seconds * 0.4f);
        mixInto(b, flame, 0.5f);
    }
    return finish(b, 0.7f);
}

using Make = std::function<Buffer()>;

// name (without "audio/" and the extension) -> how it is made
std::map<std::string, Make> effectTable() {
    // Only recipes are stored; nothing is synthesised until makeSounds calls them. The loops
    // capture `n` by value since it is gone by then. Names are unique keys, so assigning one twice
    // would replace the earlier recipe.
    std::map<std::string, Make> t;
    t["ui_click"] = [] { return finish(click(1, 3500), 0.7f); };
    t["ui_buyNormal"] = [] {
        Buffer b = chime({84, 88}, 0.08f, 0.5f, Wave::Triangle);
        mixInto(b, click(2, 2500), 0.6f);
        return finish(b, 0.75f);
    };
    t["open_box"] = [] {
        Buffer creak = tone(0.35f, 220, 330, Wave::Saw, 1.0f);
        filter(creak, Filter::BandPass, 800, 1400, 3);
        fade(creak, 0.05f, 0.1f);
        Buffer b = chime({72, 76, 79, 84}, 0.09f, 0.6f);
        mixInto(b, creak, 0.4f);
        return finish(b, 0.8f);
    };
    t["sfx_slotRunning"] = [] {
        Buffer b;
        for (int i = 0; i < 12; ++i) mixInto(b, click(30 + i, 2800 + (i % 2) * 500), 0.8f, i * 0.085f);
        return finish(b, 0.6f);
    };
    t["sfx_slotStop"] = [] {
        Buffer b = thump(0.25f, 300, 120, 0.06f);
        mixInto(b, chime({81, 88}, 0.1f, 0.6f), 0.8f, 0.05f);
        return finish(b, 0.8f);
    };
    t["Star"] = [] { return finish(chime({88, 91, 96}, 0.06f, 0.7f), 0.7f); };
    for (int n = 1; n <= 2; ++n)
        t["player_getHurtHard" + std::to_string(n)] = [n] {
            Buffer b = voice(0.32f, 190 - 20 * n, 130, 0.5f + 0.3f * n, 500 + n, 0.3f);
            shape(b, 0.01f, 0.12f);
            mixInto(b, thump(0.15f, 150, 60, 0.04f), 0.6f);
            return finish(b);
        };
    for (int n = 1; n <= 3; ++n)
        t["player_getHurtSoft" + std::to_string(n)] = [n] {
            Buffer b = voice(0.2f, 230 + 15 * n, 180, 0.3f * n, 510 + n, 0.2f);
            shape(b, 0.01f, 0.07f);
            return finish(b, 0.6f);
        };
    t["player_hitAcid"] = [] {
        Buffer b = noise(0.6f, 520);
        filter(b, Filter::HighPass, 2500, 1500);
        tremolo(b, 31, 0.7f);
        fade(b, 0.01f, 0.4f);
        mixInto(b, voice(0.25f, 240, 170, 0.9f, 521, 0.3f), 0.5f);
        return finish(b, 0.7f);
    };
    for (int n = 1; n <= 2; ++n)
        t["player_death" + std::to_string(n)] = [n] {
            Buffer b = voice(1.3f, 200 - 15 * n, 70, 0.6f, 530 + n, 0.5f);
            shape(b, 0.02f, 0.6f);
            // The fall lands at 0.9 s, and its 0.4 s end together with the 1.3 s voice.
            mixInto(b, thump(0.4f, 90, 40, 0.12f), 0.7f, 0.9f);
            return finish(b);
        };
    t["player_healMedkit"] = [] { return finish(chime({72, 76, 79, 84, 88}, 0.07f, 0.5f, Wave::Triangle), 0.7f); };
    t["player_throw_grenade"] = [] {
        Buffer b = click(540, 4000);
        mixInto(b, swipe(541, 400, 1800, 0.35f), 0.8f, 0.08f);
        return finish(b, 0.7f);
    };
    t["explode_grenade3"] = explosion;
    t["player_get_coin"] = [] { return finish(chime({93, 98}, 0.06f, 0.35f), 0.6f); };
    t["player_pickupCash"] = [] {
        Buffer b;
        // (i * 5) % 8 scatters the notes without random numbers: 91, 96, 93, 98, 95.
        for (int i = 0; i < 5; ++i) mixInto(b, chime({91 + (i * 5) % 8}, 0.0f, 0.25f), 0.7f, i * 0.045f);
        return finish(b, 0.65f);
    };
    t["drop_item"] = [] {
        Buffer b = thump(0.15f, 500, 900, 0.04f);
        mixInto(b, chime({96, 100}, 0.05f, 0.3f), 0.5f, 0.04f);
        return finish(b, 0.7f);
    };
    for (int n = 1; n <= 4; ++n) t["zombie_hit" + std::to_string(n)] = [n] { return zombieHit(n); };
    for (int n = 1; n <= 3; ++n) t["zombie_die" + std::to_string(n)] = [n] { return zombieDie(n); };
    for (int n = 1; n <= 3; ++n) t["attack_zombie_swipe" + std::to_string(n)] = [n] { return swipe(600 + n, 300 + 100 * n, 1500 + 200 * n, 0.28f); };
    t["attack_vampire_swipe"] = [] {
        Buffer b = swipe(610, 1200, 5000, 0.22f);
        // Starts at 0.1 s and lasts 0.4, so the ring goes on after the 0.22 s swipe has ended.
        Buffer ring = tone(0.4f, 3100, 3000, Wave::Sine);
        shape(ring, 0.002f, 0.12f);
        mixInto(b, ring, 0.25f, 0.1f);
        return finish(b, 0.75f);
    };
    t["attack_hitground"] = [] {
        Buffer b = thump(0.9f, 70, 30, 0.25f);
        mixInto(b, burst(0.9f, 620, Filter::LowPass, 1500, 100, 0.25f), 0.9f);
        softClip(b, 2.0f);
        return finish(b, 0.9f);
    };
    for (int n = 1; n <= 2; ++n)
        t["attack_spitter" + std::to_string(n)] = [n] {
            Buffer b = burst(0.3f, 630 + n, Filter::BandPass, 2000, 600, 0.08f, 2);
            Buffer bubble = tone(0.25f, 300 + 80 * n, 900, Wave::Sine);
            tremolo(bubble, 35, 0.8f);
            shape(bubble, 0.005f, 0.08f);
            mixInto(b, bubble, 0.5f, 0.03f);
            return finish(b, 0.75f);
        };
    t["attack_bossBileLord"] = [] { return roar(1.6f, 95, 640, false); };
    t["attack_bossBurningDead1"] = [] { return roar(1.4f, 120, 650, true); };
    for (int n = 1; n <= 4; ++n) t["spawn_zombie" + std::to_string(n)] = [n] { return groan(1.0f + 0.15f * n, 95 + 12 * n, 80 + 8 * n, 0.25f * n, 700 + n); };
    for (int n = 1; n <= 2; ++n) t["spawn_runner" + std::to_string(n)] = [n] { return groan(0.7f, 320 + 40 * n, 210, 0.9f, 710 + n); };
    t["spawn_vampire"] = [] {
        Buffer hiss = noise(1.0f, 720);
        filter(hiss, Filter::HighPass, 3000, 5000);
        fade(hiss, 0.2f, 0.5f);
        Buffer whistle = tone(1.0f, 900, 1400, Wave::Sine, 0.8f);
        fade(whistle, 0.3f, 0.4f);
        mixInto(hiss, whistle, 0.3f);
        return finish(hiss, 0.7f);
    };
    t["spawn_bossBileLord"] = [] { return roar(2.0f, 80, 730, false); };
    t["spawn_bossBurningDead"] = [] { return roar(2.0f, 105, 740, true); };
    return t;
}

std::string wavName(std::string value) {
    // Strips at most one known ending, matched in lower case only: "a.mp3" becomes "audio/a.wav",
    // while "a.flac" becomes "audio/a.flac.wav".
    for (const char* ext : {".mp3", ".ogg", ".wav"}) {
        size_t n = std::string(ext).size();
        // The length test keeps the unsigned subtraction from wrapping, and leaves a name that is
        // only an extension as it is.
        if (value.size() > n && value.compare(value.size() - n, n, ext) == 0) {
            value.resize(value.size() - n);
            break;
        }
    }
    return "audio/" + value + ".wav";
}

}  // namespace

void makeSounds(Output& out, const Tables& tables) {
    for (const auto& [name, make] : effectTable()) out.writeWav("audio/" + name + ".wav", make(), kSampleRate);

    // Every shot and reload the gun table names, then one of each per family under neutral names
    // (for guns added later) unless the table already took that name.
    std::set<std::string> written;
    auto write = [&](const std::string& path, const Buffer& sound) {
        // The first writer of a path wins: two guns naming the same file share the sound made for
        // the earlier one.
        if (written.insert(path).second) out.writeWav(path, sound, kSampleRate);
    };
    for (const auto& gun : tables.guns) {
        GunFamily family = gunFamily(gun);
        // Unsigned, so the remainder in gunShot cannot be negative.
        unsigned variant = static_cast<unsigned>(gun.id);
        // Both an empty cell and "0" mean the gun names no sound.
        if (!gun.fireAudio.empty() && gun.fireAudio != "0") write(wavName(gun.fireAudio), gunShot(family, variant));
        if (!gun.changeClipAudio.empty() && gun.changeClipAudio != "0") write(wavName(gun.changeClipAudio), gunReload(family, variant));
    }
    // Counts on the family values running without gaps from 0 to Frost; a family added after Frost
    // would get no neutral names until this bound moves.
    for (int f = 0; f <= static_cast<int>(GunFamily::Frost); ++f) {
        auto family = static_cast<GunFamily>(f);
        write(std::string("audio/shot_") + gunFamilyName(family) + ".wav", gunShot(family, 0));
        write(std::string("audio/reload_") + gunFamilyName(family) + ".wav", gunReload(family, 0));
    }
}

}  // namespace artgen
