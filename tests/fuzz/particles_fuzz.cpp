// Particle files: whatever parses runs for a second of emission and is drawn.
#include "FuzzSupport.h"
#include "engine/ParticleConfig.h"
#include "engine/ParticleSystem.h"

namespace {
constexpr int kFrames = 60;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::prepareEngine();
    ParticleConfig config;
    std::string error;
    if (!ParticleConfig::parse(fuzz::asString(data, size), "plists/", config, error)) return 0;
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    system->setPosition(Vec2(400, 240));
    for (int frame = 0; frame < kFrames; ++frame) system->update(1.0f / 60);
    fuzz::drawOnce(system);
    return 0;
}
