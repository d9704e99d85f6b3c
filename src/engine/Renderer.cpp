#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Texture2D.h"

namespace {

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

Rect intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

}  // namespace

Renderer* Renderer::createOffscreen(int pixelWidth, int pixelHeight) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) {
        std::fprintf(stderr, "renderer: cannot create the off-screen surface: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        std::fprintf(stderr, "renderer: cannot create the software renderer: %s\n", SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    auto* result = new Renderer(renderer, target);
    result->setViewport(Size(float(pixelWidth), float(pixelHeight)), 1, Vec2());
    return result;
}

Renderer* Renderer::createForWindow(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "renderer: cannot create a renderer for the window: %s\n", SDL_GetError());
        return nullptr;
    }
    return new Renderer(renderer, nullptr);
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer), target_(target) {}

Renderer::~Renderer() {
    for (auto& [image, texture] : textures_) {
        SDL_DestroyTexture(texture);
        image->release();
    }
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    if (lastFrame_) SDL_FreeSurface(lastFrame_);
}

void Renderer::setViewport(Size designSize, float scale, Vec2 pixelOffset) {
    flush();
    designSize_ = designSize;
    scale_ = scale;
    pixelOffset_ = pixelOffset;
    applyClip();
}

int Renderer::getOutputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::getOutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::beginFrame(Color4B clearColor) {
    clipStack_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The design area gets the clear colour; a letterbox around it stays black.
    SDL_Rect area{int(std::lround(pixelOffset_.x)), int(std::lround(pixelOffset_.y)),
                  int(std::lround(designSize_.width * scale_)), int(std::lround(designSize_.height * scale_))};
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderFillRect(renderer_, &area);
    applyClip();
}

void Renderer::endFrame() {
    flush();
    ++framesDrawn_;
    if (capturing_) {
        if (lastFrame_) SDL_FreeSurface(lastFrame_);
        lastFrame_ = copyOutput();
    }
    if (!target_) SDL_RenderPresent(renderer_);
    purgeUnusedTextures();
}

SDL_Texture* Renderer::textureFor(Texture2D* texture) {
    auto found = textures_.find(texture);
    if (found != textures_.end()) return found->second;
    SDL_Texture* uploaded = SDL_CreateTextureFromSurface(renderer_, texture->getSurface());
    if (!uploaded) {
        std::fprintf(stderr, "renderer: cannot upload '%s': %s\n", texture->getPath().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
    // Holding a reference keeps the address from being reused by another image while SDL has it.
    texture->retain();
    textures_.emplace(texture, uploaded);
    return uploaded;
}

void Renderer::purgeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->first->getReferenceCount() == 1 && it->first != batchTexture_) {
            SDL_DestroyTexture(it->second);
            it->first->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::drawTriangles(Texture2D* texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                             int indexCount, BlendMode blend) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (texture != batchTexture_ || blend != batchBlend_) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    int base = int(batchVertices_.size());
    float top = pixelOffset_.y + designSize_.height * scale_;
    for (int i = 0; i < vertexCount; ++i) {
        RenderVertex v = vertices[i];
        v.position = Vec2(pixelOffset_.x + v.position.x * scale_, top - v.position.y * scale_);
        batchVertices_.push_back(v);
    }
    for (int i = 0; i < indexCount; ++i) batchIndices_.push_back(base + indices[i]);
}

void Renderer::drawQuad(Texture2D* texture, const Vec2 corners[4], const Rect& texturePixels, Color4B color,
                        BlendMode blend, bool flipX, bool flipY) {
    if (color.a == 0) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture) {
        float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
        u0 = texturePixels.minX() / w;
        u1 = texturePixels.maxX() / w;
        v0 = texturePixels.minY() / h;
        v1 = texturePixels.maxY() / h;
    }
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Texture rows run downwards, so the bottom corners take the bottom row (v1).
    RenderVertex quad[4] = {
        {corners[0], {u0, v1}, color},
        {corners[1], {u1, v1}, color},
        {corners[2], {u1, v0}, color},
        {corners[3], {u0, v0}, color},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, quad, 4, indices, 6, blend);
}

void Renderer::drawSolidQuad(const Vec2 corners[4], Color4B color) {
    drawQuad(nullptr, corners, Rect(), color);
}

void Renderer::flush() {
    if (batchIndices_.empty()) return;
    SDL_Texture* texture = batchTexture_ ? textureFor(batchTexture_) : nullptr;
    if (texture) {
        SDL_SetTextureBlendMode(texture, sdlBlend(batchBlend_));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batchBlend_));
    }
    if (!batchTexture_ || texture) {
        constexpr int stride = int(sizeof(RenderVertex));
        const RenderVertex& first = batchVertices_.front();
        SDL_RenderGeometryRaw(renderer_, texture, &first.position.x, stride,
                              reinterpret_cast<const SDL_Color*>(&first.color), stride, &first.texCoord.x, stride,
                              int(batchVertices_.size()), batchIndices_.data(), int(batchIndices_.size()),
                              int(sizeof(int)));
    }
    batchVertices_.clear();
    batchIndices_.clear();
}

void Renderer::pushClip(const Rect& designRect) {
    flush();
    clipStack_.push_back(clipStack_.empty() ? designRect : intersection(clipStack_.back(), designRect));
    applyClip();
}

void Renderer::popClip() {
    flush();
    if (!clipStack_.empty()) clipStack_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (clipStack_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& clip = clipStack_.back();
    float top = pixelOffset_.y + designSize_.height * scale_;
    int x0 = int(std::lround(pixelOffset_.x + clip.minX() * scale_));
    int x1 = int(std::lround(pixelOffset_.x + clip.maxX() * scale_));
    int y0 = int(std::lround(top - clip.maxY() * scale_));
    int y1 = int(std::lround(top - clip.minY() * scale_));
    // An empty clip must still clip everything; SDL reads a 0-size rectangle as "no clipping".
    SDL_Rect rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    if (x1 <= x0 || y1 <= y0) rect = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

SDL_Surface* Renderer::copyOutput() {
    flush();
    int w = getOutputWidth(), h = getOutputHeight();
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!copy) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels, copy->pitch) != 0) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    return copy;
}

Color4B Renderer::readPixel(int x, int y) {
    flush();
    Uint8 rgba[4] = {0, 0, 0, 0};
    SDL_Rect one{x, y, 1, 1};
    if (x < 0 || y < 0 || x >= getOutputWidth() || y >= getOutputHeight()) return {0, 0, 0, 0};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

Color4B Renderer::readDesignPixel(Vec2 p) {
    float top = pixelOffset_.y + designSize_.height * scale_;
    return readPixel(int(std::floor(pixelOffset_.x + p.x * scale_)), int(std::floor(top - p.y * scale_)));
}

bool Renderer::saveScreenshot(const std::string& path) {
    SDL_Surface* image = lastFrame_ ? lastFrame_ : copyOutput();
    if (!image) {
        std::fprintf(stderr, "screenshot: cannot read the frame: %s\n", SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(image, path.c_str()) == 0;
    if (!saved) std::fprintf(stderr, "screenshot: cannot write '%s': %s\n", path.c_str(), SDL_GetError());
    if (image != lastFrame_) SDL_FreeSurface(image);
    return saved;
}
