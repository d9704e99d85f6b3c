#include "combat/AudioPlayer.h"

#include "combat/FmodAudioEngine.h"
#include "profile/DataCenter.h"
#include "engine/AudioEngine.h"

namespace {
constexpr float kMusicVolume = 0.5f;
// Guns without a sound carry this path in their table row.
const char* const kNoSound = "0";

bool effectsOn() { return DataCenter::getInstance()->isEffectEnabled(); }
bool musicOn() { return DataCenter::getInstance()->isBackgroundMusicEnabled(); }
bool isSound(const std::string& path) { return !path.empty() && path != kNoSound; }
}  // namespace

AudioPlayer* AudioPlayer::getInstance() {
    static AudioPlayer player;
    return &player;
}

void AudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    // With music off the track is not remembered either, so turning music on later resumes only
    // what was playing before.
    if (!musicOn() || path == currentMusic) return;
    currentMusic = path;
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(kMusicVolume);
    audio->playBackgroundMusic(path, loop);
}

void AudioPlayer::pauseBackgroundMusic() { AudioEngine::getInstance()->pauseBackgroundMusic(); }

void AudioPlayer::resumeBackgroundMusic() {
    if (musicOn()) AudioEngine::getInstance()->resumeBackgroundMusic();
}

void AudioPlayer::stopBackgroundMusic(bool) {
    AudioEngine::getInstance()->stopBackgroundMusic();
    // Nothing runs on any more, so the next request for the same track must start it again.
    currentMusic.clear();
}

bool AudioPlayer::isBackgroundMusicPlaying() const { return AudioEngine::getInstance()->isBackgroundMusicPlaying(); }

void AudioPlayer::playEffect(const std::string& path, bool loop) {
    if (isSound(path) && effectsOn()) AudioEngine::getInstance()->playEffect(path, loop);
}

void AudioPlayer::stopAllEffects() {}

void AudioPlayer::playFmodSound(const std::string& path) {
    if (isSound(path) && effectsOn()) FmodAudioEngine::getInstance()->playSound(path);
}

void AudioPlayer::playFmodSound(const std::string& path, const Vec3& position) {
    if (isSound(path) && effectsOn()) FmodAudioEngine::getInstance()->playSound(path, position);
}
