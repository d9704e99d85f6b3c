/*
 * Plays one-shot effects through the engine's player, unless the path is empty or "0" or the
 * profile's effect switch is off; both entry points act alike.
 */
#include "combat/CombatAudio.h"

#include "data/DataCenter.h"
#include "engine/AudioEngine.h"

namespace {
bool isSilent(const std::string& path) {
    return path.empty() || path == "0" || !DataCenter::getInstance()->isEffectEnabled();
}
}  // namespace

void CombatAudio::playFmodSound(const std::string& path) {
    if (!isSilent(path)) {
        AudioEngine::getInstance()->playEffect(path, false);
    }
}

void CombatAudio::playEffect(const std::string& path) {
    if (!isSilent(path)) {
        AudioEngine::getInstance()->playEffect(path, false);
    }
}
