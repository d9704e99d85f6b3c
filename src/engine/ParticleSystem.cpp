/*
 * Puts a ParticleEmitter into the scene graph. Each update() passes the emitter a birth point in
 * the space the position type calls for, and draw() maps the stored positions from that same space
 * to the world, so emitPoint() and the choice of toWorld must change together. The node holds its
 * own reference to its texture from setTexture() until the destructor.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/ParticleBatchNode.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

ParticleSystem* ParticleSystem::create(const std::string& particleFile) {
    return createWithConfig(ParticleConfig::load(particleFile));
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* system = new ParticleSystem(config);
    system->autorelease();
    // With an empty path texture_ stays null, and draw() then uses an empty source and square
    // particles.
    if (!config.texturePath.empty()) system->setTexture(TextureCache::getInstance()->addImage(config.texturePath));
    return system;
}

ParticleSystem::ParticleSystem(const ParticleConfig& config) : emitter_(config) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

void ParticleSystem::setTexture(Texture2D* texture) {
    // Retained before the old one is released: setting the same texture again could otherwise
    // destroy it in between.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Free particles are born in world space and stay behind when the node moves. Relative ones live
// in the parent's space, so they follow the parent but not this node. Grouped ones are born at the
// node's own origin and move with it.
Vec2 ParticleSystem::emitPoint() const {
    switch (getPositionType()) {
        case ParticleConfig::PositionType::Free: return convertToWorldSpace(Vec2());
        case ParticleConfig::PositionType::Relative: return getPosition();
        case ParticleConfig::PositionType::Grouped: break;
    }
    return Vec2();
}

void ParticleSystem::update(float dt) {
    emitter_.update(dt, emitPoint());
    if (autoRemoveOnFinish_ && emitter_.isFinished()) {
        retain();  // keeps this alive to the end of the call
        removeFromParentAndCleanup(true);
        // Balances the retain() above but leaves the release to the pool, so update() can still
        // return into a living object.
        autorelease();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (emitter_.particles().empty()) return;
    auto* batch = dynamic_cast<ParticleBatchNode*>(getParent());
    Texture2D* texture = batch && batch->getTexture() ? batch->getTexture() : texture_;

    // Particles are kept in world, parent or own space; this maps that space to the world.
    AffineTransform toWorld = nodeToWorld;
    if (getPositionType() == ParticleConfig::PositionType::Free) toWorld = AffineTransform::identity();
    // nodeToWorld goes through the parent, so undoing the node's own step first leaves parent to
    // world. With the node at (10, 0) in a parent at (100, 0), a particle at (10, 0) lands at 110,
    // not 120.
    if (getPositionType() == ParticleConfig::PositionType::Relative)
        toWorld = getNodeToParentTransform().inverted().then(nodeToWorld);

    Rect source;
    float halfWidth = 0.5f, halfHeight = 0.5f;  // of one particle, as a fraction of its size
    if (texture) {
        source = Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
        // The longer side gets the particle's full size: a 64 by 32 texture at size 16 is drawn 16
        // by 8.
        float longer = std::max(source.size.width, source.size.height);
        halfWidth = 0.5f * source.size.width / longer;
        halfHeight = 0.5f * source.size.height / longer;
    }
    Color3B tint = getDisplayedColor();
    float opacity = float(getDisplayedOpacity()) / 255.f;
    BlendMode blend = emitter_.config().additive ? BlendMode::Additive : BlendMode::Alpha;
    for (const auto& p : emitter_.particles()) {
        float radians = -p.rotation * 3.14159265f / 180.f;  // spin is clockwise
        float cosine = std::cos(radians), sine = std::sin(radians);
        // Half the width and half the height as turned vectors; the corners are the centre plus or
        // minus each.
        Vec2 across(cosine * p.size * halfWidth, sine * p.size * halfWidth);
        Vec2 up(-sine * p.size * halfHeight, cosine * p.size * halfHeight);
        Vec2 corners[4] = {toWorld.apply(p.position - across - up), toWorld.apply(p.position + across - up),
                           toWorld.apply(p.position + across + up), toWorld.apply(p.position - across + up)};
        auto channel = [](float particle, uint8_t node) {
            return uint8_t(std::clamp(particle, 0.f, 1.f) * float(node));
        };
        Color4B color{channel(p.color.r, tint.r), channel(p.color.g, tint.g), channel(p.color.b, tint.b),
                      uint8_t(std::clamp(p.color.a * opacity, 0.f, 1.f) * 255.f)};
        renderer.drawQuad(texture, corners, source, color, blend);
    }
}
