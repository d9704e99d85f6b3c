#include "combat/FmodAudioEngine.h"

#include "engine/AudioEngine.h"

namespace {
// A position-less sound: the engine puts the listener's own sounds just in front of it.
const Vec3 kAtListener{0, 0, 0};
}  // namespace

FmodAudioEngine* FmodAudioEngine::getInstance() {
    static FmodAudioEngine engine;
    return &engine;
}

FmodAudioEngine::FmodAudioEngine() { init(); }

void FmodAudioEngine::init() {
    // The application opens the mixer (with its device, or the silent one headless); until then
    // every play is a quiet no-op.
    lastResult = AudioEngine::getInstance()->isInitialised() ? 0 : -1;
    errCheck(lastResult);
}

bool FmodAudioEngine::loadSound(const std::string& path) {
    return AudioEngine::getInstance()->preloadSound(path);
}

void FmodAudioEngine::playSound(const std::string& path) { playSound(path, kAtListener); }

void FmodAudioEngine::playSound(const std::string& path, const Vec3& position) {
    lastPosition = position;
    if (!loadSound(path)) {
        lastResult = -1;
    } else {
        lastResult = AudioEngine::getInstance()->playPositional(path, Vec2(position.x, position.y));
    }
    errCheck(lastResult);
}

void FmodAudioEngine::errCheck(int) {}
