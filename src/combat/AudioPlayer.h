#pragma once

#include <string>

#include "combat/Vec3.h"

// The one sound facade of the game. Music and interface/event sounds go to the engine's player;
// frequent and positional battle sounds go to FmodAudioEngine. The profile's switches gate them:
// effects off silences both effect paths, music off the music.
class AudioPlayer {
public:
    static AudioPlayer* getInstance();

    // Starts a track unless music is off or the same track was the last one started.
    void playBackgroundMusic(const std::string& path, bool loop);
    void pauseBackgroundMusic();
    // Only when the music switch is on.
    void resumeBackgroundMusic();
    // Also forgets the track, so asking for it again starts it.
    void stopBackgroundMusic(bool release = false);
    bool isBackgroundMusicPlaying() const;

    // An interface or event sound; "0" (a gun without a sound) and effects off play nothing.
    void playEffect(const std::string& path, bool loop = false);
    // The effect switch only gates new sounds, so there is nothing to stop.
    void stopAllEffects();

    // A battle sound at the hero.
    void playFmodSound(const std::string& path);
    // A battle sound from a place relative to the hero (only x and y are used).
    void playFmodSound(const std::string& path, const Vec3& position);

    // The last track started; empty before the first.
    const std::string& getCurrentMusic() const { return currentMusic; }

private:
    AudioPlayer() = default;

    std::string currentMusic;
};
