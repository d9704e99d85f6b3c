// Headless software drawing of a busy battle screen: 500 sprites cut from one atlas, a particle
// system of 50 particles and 5 labels, drawn into the 800 x 480 off-screen target.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

namespace {

// Paints an 8 x 8 grid of 32-pixel cells, each an opaque disc on a transparent ground, so drawing
// has to handle see-through pixels.
Texture2D* makeAtlas() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Rows are stepped by pitch, since SDL may pad a row beyond its 256 * 4 bytes.
            auto* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            int dx = x % 32 - 16, dy = y % 32 - 16;
            p[0] = Uint8(x), p[1] = Uint8(y), p[2] = 128;
            // The disc's radius is about 14: an offset of 14 gives 196 and is opaque, 15 gives 225
            // and is clear, so no disc touches its cell's edge.
            p[3] = dx * dx + dy * dy < 200 ? 255 : 0;
        }
    return Texture2D::createWithSurface(surface, "<bench atlas>");
}

}  // namespace

int main() {
    FileUtils::getInstance()->addSearchPath(
        (std::filesystem::canonical("/proc/self/exe").parent_path() / "res").string());
    std::unique_ptr<Renderer> renderer(Renderer::createOffscreen(800, 480));
    if (!renderer) return 1;

    Node* root = Node::create();
    // The root has no parent to hold it, so this reference keeps the tree alive until the release
    // at the end.
    root->retain();
    Texture2D* atlas = makeAtlas();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(atlas, 500);
    for (int i = 0; i < 500; ++i) {
        // Sprite 9 takes column 1, row 1, at (32, 32); the 64 cells repeat from sprite 64.
        Sprite* sprite = Sprite::createWithTexture(atlas, Rect(float(i % 8) * 32, float(i / 8 % 8) * 32, 32, 32));
        // The strides scatter the sprites over the target: sprite 100 lands at (500, 20).
        sprite->setPosition(float(i * 37 % 800), float(i * 53 % 480));
        sprite->setRotation(float(i * 7 % 360));  // battle sprites face every way
        batch->addChild(sprite);
    }
    root->addChild(batch);

    ParticleConfig config;
    config.maxParticles = 50;
    config.emissionRate = 500;
    // Far longer than the single update of 1 below, so no particle expires before the drawing.
    config.life = 100;
    config.speed = 0;
    config.positionVariance = Vec2(200, 120);
    config.startSize = 12;
    ParticleSystem* particles = ParticleSystem::createWithConfig(config);
    particles->setPosition(400, 240);
    root->addChild(particles);
    particles->update(1);  // fills the system to its 50 particles

    for (int i = 0; i < 5; ++i) {
        Label* label = Label::create("Wave 3/10  Gold 12345", "", 20);
        label->setPosition(400, 60 + float(i) * 80);
        root->addChild(label);
    }

    for (int i = 0; i < 10; ++i) renderer->drawFrame(root);  // warm-up: textures uploaded
    constexpr int frames = 300;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) renderer->drawFrame(root);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double frameMs = seconds * 1000 / frames;
    std::printf("sprites 500, particles %d, labels 5, draw calls per frame %d\n", particles->getParticleCount(),
                renderer->getDrawCallCount());
    std::printf("FIGURE frame_ms %.3f\n", frameMs);
    std::printf("FIGURE frame_share_pct %.1f\n", frameMs / (1000.0 / 60) * 100);
    // Runs before the renderer, which its unique_ptr destroys only when main returns.
    root->release();
    return 0;
}
