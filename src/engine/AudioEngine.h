#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/Geometry.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// All sound, through SDL2_mixer: one background music track, and sounds decoded once into memory
// and kept by path (never evicted), played fire-and-forget on 128 channels; positional one-shots are
// panned and attenuated by their offset from the listener. Nothing here ever fails loudly: a missing,
// unreadable or undecodable file plays nothing. Sounds are found through FileUtils (and the resource
// decoder); "audio/x.mp3" that is not there may be found as "audio/x.ogg" or "audio/x.wav".
class AudioEngine {
public:
    static constexpr int channelCount = 128;
    // One distance unit is 250 map points; a sound one unit away or closer plays at full volume.
    static constexpr float pointsPerDistanceUnit = 250.0f;

    static AudioEngine* getInstance();

    // Opens the mixer. Without a device (headless) SDL's "dummy" driver stands in: nothing is
    // opened or heard, yet sounds decode, play and finish as usual. A window whose audio device
    // cannot be opened falls back to the same. False only when not even that works (then every
    // call is a quiet no-op).
    bool initialise(bool withDevice);
    // The sound libraries' own messages while the device is opened reach the console (--verbose).
    void setVerbose(bool verbose) { verbose_ = verbose; }
    // Stops everything, frees every sound and closes the mixer.
    void end();
    bool isInitialised() const { return open_; }

    // Background music (one track at a time; volume 0..1, kept across tracks).
    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // A sound effect at the given volume (0..1, times the effects volume). Returns the channel, or
    // -1 when nothing plays.
    int playEffect(const std::string& path, bool loop = false, float volume = 1.0f);
    // A one-shot placed at an offset (in map points, y up) from the listener: further away is
    // quieter, to the right is heard on the right. Returns the channel, or -1.
    int playPositional(const std::string& path, Vec2 offset);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void stopAllEffects();

    // Decodes the sound into the cache now (a later play costs no decoding). False when it cannot.
    bool preloadSound(const std::string& path);
    // Sounds decoded so far (failed paths are remembered too, but not counted).
    size_t getCachedSoundCount() const;
    // Asks (effects, positional sounds, preloads and music, while the mixer is open) for a path no
    // file answers for, even under another audio extension; each such name is reported once on
    // stderr. A file that is there but does not decode is not counted: that is a broken file, not a
    // missing one. Never reset, so callers compare before and after.
    int getMissingSoundCount() const { return missingSoundCount_; }

    // Where a positional sound is placed: SDL_mixer's angle (0 ahead, 90 right, 270 left) and
    // distance (0 full volume .. 255 silent).
    struct Placement {
        int16_t angle = 0;
        uint8_t distance = 0;
    };
    static Placement placementFor(Vec2 offset);

    // The file that answers for an asked sound path, trying the other audio extensions when the
    // asked one is missing; empty when there is none.
    static std::string resolveSoundPath(const std::string& path);

private:
    AudioEngine() = default;
    ~AudioEngine();
    Mix_Chunk* sound(const std::string& path);
    // The file for the path, or empty after counting (and, the first time, reporting) the miss.
    std::string findSound(const std::string& path);
    int play(Mix_Chunk* chunk, bool loop, float volume, Placement placement);

    bool open_ = false;
    bool verbose_ = false;
    std::map<std::string, Mix_Chunk*> sounds_;  // nullptr: the path gave no sound; not tried again
    std::set<std::string> missingSounds_;        // paths no file answers for, reported once each
    int missingSoundCount_ = 0;
    Mix_Music* music_ = nullptr;
    std::string musicBytes_;  // SDL_mixer streams the music from this memory while it plays
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};
