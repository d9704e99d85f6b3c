/*
 * Opens SDL's mixer, finds and decodes sounds, and plays effects and one music track. Effects go
 * from a path through the cache in sound() to a free channel in play(); music is streamed from a
 * buffer the engine keeps. initialise must succeed before anything can be heard, and until then
 * the playing calls do nothing. Volumes are stored apart from the mixer, so they may be set
 * earlier.
 */
#include "engine/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "engine/FileUtils.h"

namespace {

// Also the order in which replacements are tried: a missing x.ogg is looked for as x.mp3, then as
// x.wav.
constexpr const char* audioExtensions[] = {".mp3", ".ogg", ".wav"};
// A position-less sound sits this far in front of the listener, never exactly on it.
constexpr float depthUnits = 0.12f;
constexpr double degreesPerRadian = 57.29577951308232;

// Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64; values outside the range are clamped.
int mixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    // Undoes the init above, so a second attempt with another driver starts from a closed audio
    // subsystem.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// The sound libraries under SDL (ALSA, PulseAudio) talk on stderr while a device is looked for; a
// player does not need their chatter, so stderr points at /dev/null meanwhile.
class QuietStderr {
public:
    explicit QuietStderr(bool quiet) {
        if (!quiet) return;
        // Text already buffered belongs on the real stderr, so it is written out before the
        // switch.
        std::fflush(stderr);
        int null = ::open("/dev/null", O_WRONLY);
        if (null < 0) return;
        saved_ = ::dup(STDERR_FILENO);
        // Redirected only once the old descriptor is saved; otherwise the destructor could not
        // bring stderr back.
        if (saved_ >= 0) ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

bool openDummyMixer() {
    // Override priority beats a driver chosen in the environment; the reset below lets later
    // openings choose normally again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool opened = openMixer();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine engine;
    return &engine;
}

AudioEngine::~AudioEngine() { end(); }

bool AudioEngine::initialise(bool withDevice) {
    if (open_) return true;
    {
        // The inner block ends the redirection before the messages below are printed.
        QuietStderr quiet(!verbose_);
        open_ = withDevice && openMixer();
    }
    if (withDevice && !open_) std::fprintf(stderr, "no audio device (%s); playing silently\n", SDL_GetError());
    if (!open_) open_ = openDummyMixer();
    if (!open_) {
        std::fprintf(stderr, "audio unavailable: %s\n", Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(channelCount);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    return true;
}

void AudioEngine::end() {
    if (!open_) return;
    stopBackgroundMusic();
    // Channels are halted before their chunks are freed, since a playing channel still reads its
    // chunk.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : sounds_)
        if (chunk) Mix_FreeChunk(chunk);
    sounds_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

std::string AudioEngine::resolveSoundPath(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    if (files->isFileExist(path)) return path;
    size_t dot = path.rfind('.');
    // A dot followed by a slash belongs to a directory, as in "v1.2/hit", so that path has no
    // extension to swap.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return "";
    std::string stem = path.substr(0, dot), asked = path.substr(dot);
    if (std::find(std::begin(audioExtensions), std::end(audioExtensions), asked) == std::end(audioExtensions)) return "";
    for (const char* extension : audioExtensions)
        if (asked != extension && files->isFileExist(stem + extension)) return stem + extension;
    return "";
}

std::string AudioEngine::findSound(const std::string& path) {
    std::string found = resolveSoundPath(path);
    if (found.empty()) {
        ++missingSoundCount_;
        // insert reports true only for a new name, which limits the message to once per path while
        // the count still grows.
        if (missingSounds_.insert(path).second) std::fprintf(stderr, "missing sound: %s\n", path.c_str());
    }
    return found;
}

Mix_Chunk* AudioEngine::sound(const std::string& path) {
    if (!open_) return nullptr;
    // The null entry goes in before the attempt, so each failure below leaves it behind and the
    // file is not tried again.
    auto [slot, isNew] = sounds_.try_emplace(path, nullptr);
    if (!isNew) {
        // A remembered miss is still a miss each time it is asked for.
        if (!slot->second && missingSounds_.count(path)) ++missingSoundCount_;
        return slot->second;
    }
    std::string bytes, found = findSound(path);
    if (found.empty() || !FileUtils::getInstance()->readFile(found, bytes)) return nullptr;
    // The chunk holds its own decoded samples, so bytes may go at return. The final 1 makes the
    // mixer close the SDL_RWops, not free the memory under it.
    slot->second = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    return slot->second;
}

bool AudioEngine::preloadSound(const std::string& path) { return sound(path) != nullptr; }

size_t AudioEngine::getCachedSoundCount() const {
    return size_t(std::count_if(sounds_.begin(), sounds_.end(), [](const auto& entry) { return entry.second; }));
}

AudioEngine::Placement AudioEngine::placementFor(Vec2 offset) {
    // The fixed depth keeps the distance at 0.12 or more, so a sound right on the listener does
    // not divide by zero; its gain is capped at 1.
    double x = offset.x / pointsPerDistanceUnit, y = offset.y / pointsPerDistanceUnit;
    double distance = std::sqrt(x * x + y * y + double(depthUnits) * depthUnits);
    // Inverse-distance roll-off: full volume within one unit, half at two, a quarter at four...
    double gain = std::min(1.0, 1.0 / distance);
    // Up and down on the map are both "ahead" of a listener looking into the screen; only the
    // sideways share of the offset pans.
    double angle = std::atan2(x, std::sqrt(y * y + double(depthUnits) * depthUnits)) * degreesPerRadian;
    Placement placement;
    // Negative angles wrap to the left side, and the remainder turns a rounded 360 into 0. An
    // offset of (-500, 0) is 2 units left: about -86.6 degrees becomes 273, and a gain near 0.499
    // gives distance 128.
    placement.angle = int16_t(std::lround(angle < 0 ? angle + 360 : angle) % 360);
    placement.distance = uint8_t(std::lround((1.0 - gain) * 255));
    return placement;
}

int AudioEngine::play(Mix_Chunk* chunk, bool loop, float volume, Placement placement) {
    if (!chunk) return -1;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // Every channel busy: the oldest sound gives way.
        channel = Mix_GroupOldest(-1);
        // Nothing is playing that could be cut off, so the sound is dropped.
        if (channel < 0) return -1;
        Mix_HaltChannel(channel);
    }
    // Volume and place are set on the idle channel first, so the mixer never plays a sample of the
    // sound unplaced (a finished channel drops its placement by itself).
    Mix_Volume(channel, mixerVolume(volume * effectsVolume_));
    Mix_SetPosition(channel, placement.angle, placement.distance);
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

int AudioEngine::playEffect(const std::string& path, bool loop, float volume) {
    return play(sound(path), loop, volume, Placement{});
}

int AudioEngine::playPositional(const std::string& path, Vec2 offset) {
    return play(sound(path), false, 1.0f, placementFor(offset));
}

// Read when a sound starts, so effects already playing keep their volume.
void AudioEngine::setEffectsVolume(float volume) { effectsVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioEngine::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!open_) return;
    // The old track streams from musicBytes_, so it must be stopped before the buffer is refilled.
    // If the new file is missing, silence follows.
    stopBackgroundMusic();
    std::string found = findSound(path);
    if (found.empty() || !FileUtils::getInstance()->readFile(found, musicBytes_)) return;
    music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicBytes_.data(), int(musicBytes_.size())), 1);
    // A track that fails to load or start is cleaned up at once, leaving no music object or buffer
    // behind.
    if (!music_ || Mix_PlayMusic(music_, loop ? -1 : 0) != 0) stopBackgroundMusic();
}

void AudioEngine::stopBackgroundMusic() {
    if (!open_) return;
    Mix_HaltMusic();
    // The music is freed before its bytes are cleared, because it reads from them for as long as
    // it exists.
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicBytes_.clear();
}

void AudioEngine::pauseBackgroundMusic() {
    if (open_) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (open_) Mix_ResumeMusic();
}

// The mixer counts paused music as playing, hence the separate test for a pause.
bool AudioEngine::isBackgroundMusicPlaying() const { return open_ && music_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Stored even while the mixer is closed; initialise applies it on opening.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}
