#pragma once

#include <string>

#include "combat/Vec3.h"

// Frequent and positional battle sounds (shots, hits, enemy noises) as one-shots placed relative to
// the hero. It rides on the engine's positional player: one distance unit is 250 map points, 128
// voices, sounds decoded once and kept by path, and every failure is silent.
class FmodAudioEngine {
public:
    static FmodAudioEngine* getInstance();

    // Makes sure the mixer is there; a game that opened it at start-up keeps its device.
    void init();
    // Decodes the sound once and keeps it; false when the file is missing or not a sound.
    bool loadSound(const std::string& path);
    // A position-less sound: at the listener.
    void playSound(const std::string& path);
    // Only x and y of the position are used (map points relative to the hero).
    void playSound(const std::string& path, const Vec3& position);
    // Failures are kept for inspection and never acted upon: a missing sound must not stop a battle.
    void errCheck(int result);

    // The channel of the last play, or -1 when nothing sounded.
    int getLastResult() const { return lastResult; }
    // Where the last sound was asked to be placed, sounded or not.
    const Vec3& getLastPosition() const { return lastPosition; }

private:
    FmodAudioEngine();

    int lastResult = 0;
    Vec3 lastPosition;
};
