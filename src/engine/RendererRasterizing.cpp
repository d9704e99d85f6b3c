// The renderer's drawing past SDL, headless: quads and triangles straight into the target, and the
// frame's backdrop (the battle floor) copied and kept from one frame to the next.
#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/QuadRasterizer.h"
#include "engine/Texture2D.h"

RasterTexture* Renderer::prepareToRasterize(Texture2D* texture, SDL_Rect& clip) {
    // What SDL still has queued lands first.
    flush();
    SDL_RenderFlush(renderer_);
    clip = SDL_Rect{0, 0, target_->w, target_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    return rasterTexture(texture);
}

RasterTexture* Renderer::rasterTexture(Texture2D* texture) {
    // Holding the texture in the upload map keeps its address, and so its kept bounds and texels, its own.
    if (!textureFor(texture)) return nullptr;
    auto found = rasterTextures_.find(texture);
    if (found == rasterTextures_.end()) {
        found = rasterTextures_.try_emplace(texture).first;
        found->second.texels.reset(QuadRasterizer::premultiplied(texture->getSurface()));
        if (!found->second.texels) {
            std::fprintf(stderr, "renderer: cannot convert '%s': %s\n", texture->getPath().c_str(), SDL_GetError());
        }
    }
    return found->second.texels ? &found->second : nullptr;
}

void Renderer::rasterizeTriangles(Texture2D* texture, const RenderVertex* vertices, int vertexCount,
                                  const int* indices, int indexCount, BlendMode blend) {
    SDL_Rect clip;
    RasterTexture* kept = prepareToRasterize(texture, clip);
    if (!kept) return;
    SDL_Surface* texels = kept->texels.get();
    const float texWidth = float(texture->getPixelsWide()), texHeight = float(texture->getPixelsHigh());
    for (int i = 0; i + 2 < indexCount; i += 3) {
        Vec2 corners[3], points[3];
        Color4B colours[3];
        for (int k = 0; k < 3; ++k) {
            const int index = indices[i + k];
            if (index < 0 || index >= vertexCount) return;
            corners[k] = toPixels(vertices[index].position);
            points[k] = Vec2(vertices[index].texCoord.x * texWidth, vertices[index].texCoord.y * texHeight);
            colours[k] = vertices[index].color;
        }
        markDrawn(corners, 3, sizeof(Vec2), clip);
        QuadRasterizer::drawTriangle(target_, clip, texels, corners, points, colours, blend == BlendMode::Additive);
    }
}

void Renderer::rasterize(Texture2D* texture, const Vec2 corners[4], const Rect& uv, Color4B color,
                         BlendMode blend) {
    SDL_Rect clip;
    RasterTexture* kept = prepareToRasterize(texture, clip);
    if (!kept) return;
    SDL_Surface* texels = kept->texels.get();
    float texWidth = float(texture->getPixelsWide()), texHeight = float(texture->getPixelsHigh());
    // The bottom corners carry the bottom row, v at the far end of the rectangle.
    QuadRasterizer::Quad quad{toPixels(corners[0]), toPixels(corners[1]), toPixels(corners[3]),
                                    uv.minX() * texWidth,  uv.maxX() * texWidth,
                                    uv.maxY() * texHeight, uv.minY() * texHeight};
    const float uSpan = quad.uRight - quad.uLeft, vSpan = quad.vTop - quad.vBottom;
    const TexelRuns* runs = nullptr;
    QuadRasterizer::Diagonals diagonals{};
    bool cornersKnown = false;
    if (std::fabs(uSpan) >= 1 && std::fabs(vSpan) >= 1) {
        // Only the part of the rectangle with visible texels: a sprite frame's margins are transparent.
        const OpaqueBounds::Box& box = kept->bounds.of(
            texture->getSurface(), int(std::lround(std::min(quad.uLeft, quad.uRight))),
            int(std::lround(std::min(quad.vTop, quad.vBottom))), int(std::lround(std::fabs(uSpan))),
            int(std::lround(std::fabs(vSpan))));
        if (box.width == 0) return;
        const float sA = (float(box.x) - quad.uLeft) / uSpan, sB = (float(box.x + box.width) - quad.uLeft) / uSpan;
        const float tA = (float(box.y) - quad.vBottom) / vSpan, tB = (float(box.y + box.height) - quad.vBottom) / vSpan;
        const float sFrom = std::min(sA, sB), sTo = std::max(sA, sB), tFrom = std::min(tA, tB), tTo = std::max(tA, tB);
        const Vec2 across = quad.bottomRight - quad.bottomLeft, up = quad.topLeft - quad.bottomLeft;
        const Vec2 bottomLeft = quad.bottomLeft + across * sFrom + up * tFrom;
        quad = {bottomLeft,
                bottomLeft + across * (sTo - sFrom),
                bottomLeft + up * (tTo - tFrom),
                quad.uLeft + sFrom * uSpan,
                quad.uLeft + sTo * uSpan,
                quad.vBottom + tFrom * vSpan,
                quad.vBottom + tTo * vSpan};
        // Turned, the frame is read across its rows: from a copy of its own they lie together.
        const bool turned = quad.bottomLeft.y != quad.bottomRight.y;
        SDL_Surface* frame = turned ? kept->frames.of(texels, box) : nullptr;
        diagonals = {box.sumLow, box.sumHigh, box.differenceLow, box.differenceHigh};
        if (frame != nullptr) {
            texels = frame;
            quad.uLeft -= float(box.x), quad.uRight -= float(box.x);
            quad.vBottom -= float(box.y), quad.vTop -= float(box.y);
            diagonals = {box.sumLow - box.x - box.y, box.sumHigh - box.x - box.y, box.differenceLow - box.x + box.y,
                         box.differenceHigh - box.x + box.y};
        }
        // Upright at its own size, the frame's rows are read in place, a run at a time; a scaled
        // one reads texel by texel and needs no runs.
        const bool ownSize = std::fabs(quad.bottomRight.x - quad.bottomLeft.x - (quad.uRight - quad.uLeft)) < 0.01f;
        runs = turned || !ownSize ? nullptr : &kept->runs.of(texels, box);
        // A turned frame's rows leave out the corners where nothing shows. (Upright ones, mostly
        // small particles, spent more on finding them than they saved: measured.)
        cornersKnown = turned;
    }
    const Vec2 drawn[4] = {quad.bottomLeft, quad.bottomRight, quad.topLeft, quad.bottomRight + quad.topLeft - quad.bottomLeft};
    markDrawn(drawn, 4, sizeof(Vec2), clip);
    QuadRasterizer::draw(target_, clip, texels, quad, color, blend == BlendMode::Additive, runs,
                         cornersKnown ? &diagonals : nullptr);
}

bool Renderer::batchCoversClearArea() const {
    const bool opaque = batchBlend_ == BlendMode::Alpha && batchOpaqueColors_ &&
                        (!batchTexture_ || opaqueTextures_.count(batchTexture_) > 0);
    constexpr size_t kMostQuads = 64;  // a floor is a few tiles; more is no floor
    const size_t quads = batchVertices_.size() / 4;
    if (!opaque || !clipStack_.empty() || quads == 0 || quads > kMostQuads || batchVertices_.size() != quads * 4 ||
        batchIndices_.size() != quads * 6) {
        return false;
    }
    // Each quad as drawQuad leaves an upright one: its corners on its bounding box, split in two triangles.
    static const int kUprightIndices[6] = {3, 2, 1, 3, 1, 0};
    std::vector<Rect> pieces;
    for (size_t q = 0; q < quads; ++q) {
        const RenderVertex* corners = &batchVertices_[q * 4];
        float minX = corners[0].position.x, maxX = minX, minY = corners[0].position.y, maxY = minY;
        for (int k = 1; k < 4; ++k) {
            minX = std::min(minX, corners[k].position.x), maxX = std::max(maxX, corners[k].position.x);
            minY = std::min(minY, corners[k].position.y), maxY = std::max(maxY, corners[k].position.y);
        }
        for (int k = 0; k < 4; ++k) {
            const Vec2 p = corners[k].position;
            if ((p.x != minX && p.x != maxX) || (p.y != minY && p.y != maxY)) return false;
        }
        for (int k = 0; k < 6; ++k) {
            if (batchIndices_[q * 6 + k] != int(q * 4) + kUprightIndices[k]) return false;
        }
        pieces.emplace_back(minX, minY, maxX - minX, maxY - minY);
    }
    // The area cut at every edge of a piece: each cell must lie in a piece.
    std::vector<float> xs{clearArea_.minX(), clearArea_.maxX()}, ys{clearArea_.minY(), clearArea_.maxY()};
    for (const Rect& piece : pieces) {
        xs.push_back(std::clamp(piece.minX(), clearArea_.minX(), clearArea_.maxX()));
        xs.push_back(std::clamp(piece.maxX(), clearArea_.minX(), clearArea_.maxX()));
        ys.push_back(std::clamp(piece.minY(), clearArea_.minY(), clearArea_.maxY()));
        ys.push_back(std::clamp(piece.maxY(), clearArea_.minY(), clearArea_.maxY()));
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    constexpr float kSliver = 1e-3f;  // rounding between tiles that meet, not a pixel
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        if (xs[i + 1] - xs[i] < kSliver) continue;
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            if (ys[j + 1] - ys[j] < kSliver) continue;
            const Vec2 middle((xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2);
            if (std::none_of(pieces.begin(), pieces.end(), [&](const Rect& piece) { return piece.containsPoint(middle); }))
                return false;
        }
    }
    return true;
}

bool Renderer::drawBackdrop() {
    if (!batchTexture_) return false;  // a colour: SDL fills it
    // batchCoversClearArea has found the batch upright quads, four corners each.
    backdropPieces_.resize(batchVertices_.size() / 4);
    for (size_t q = 0; q < backdropPieces_.size(); ++q) {
        if (!OpaqueCopy::place(&batchVertices_[q * 4], batchTexture_->getPixelsWide(), batchTexture_->getPixelsHigh(),
                               backdropPieces_[q])) {
            return false;
        }
    }
    RasterTexture* kept = rasterTexture(batchTexture_);
    if (!kept) return false;
    SDL_RenderFlush(renderer_);  // what SDL still has queued lands first
    backdrop_.draw(target_, batchTexture_, kept->texels.get(), backdropPieces_);
    return true;
}

void Renderer::markDrawn(const Vec2* pixels, int count, size_t stride, const SDL_Rect& clip) {
    const Bounds box = boundsOf(pixels, count, stride);
    // Held to the clip first: a far-off corner would not fit an int.
    const auto held = [](float x, int low, int high) { return int(std::clamp(x, float(low), float(high))); };
    backdrop_.markDrawn(held(std::floor(box.minX), clip.x, clip.x + clip.w),
                        held(std::floor(box.minY), clip.y, clip.y + clip.h),
                        held(std::ceil(box.maxX) + 1, clip.x, clip.x + clip.w),
                        held(std::ceil(box.maxY) + 1, clip.y, clip.y + clip.h));
}
