#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/ParticleEmitter.h"

class Texture2D;

// A particle effect in the scene graph: the emitter runs while the node is on a running scene and
// its particles are drawn as tinted, turned squares of the texture. Inside a ParticleBatchNode the
// batch's texture is used.
class ParticleSystem : public Node {
public:
    // From a particle file (docs/particle-format.md); a missing or malformed file gives the defaults.
    static ParticleSystem* create(const std::string& particleFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);

    void setPositionType(ParticleConfig::PositionType type) { emitter_.config().positionType = type; }
    ParticleConfig::PositionType getPositionType() const { return emitter_.config().positionType; }
    // When set, the system takes itself out of its parent once it has finished.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setAngle(float degrees) { emitter_.config().angle = degrees; }
    float getAngle() const { return emitter_.config().angle; }
    void setDuration(float seconds) { emitter_.config().duration = seconds; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }

    void stopSystem() { emitter_.stop(); }
    void resetSystem() { emitter_.reset(); }
    bool isActive() const { return emitter_.isActive(); }
    int getParticleCount() const { return emitter_.getParticleCount(); }
    const ParticleEmitter& getEmitter() const { return emitter_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    explicit ParticleSystem(const ParticleConfig& config);
    ~ParticleSystem() override;

private:
    Vec2 emitPoint() const;

    ParticleEmitter emitter_;
    Texture2D* texture_ = nullptr;
    bool autoRemoveOnFinish_ = false;
};
