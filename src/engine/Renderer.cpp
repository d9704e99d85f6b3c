/*
 * Draws quads, triangles and clears through an SDL renderer, either a window's or a software one
 * painting into an off-screen surface. Drawing calls take design points with y upwards, drop what
 * lies outside the view, and then go to the rasterizer or join a batch of triangles in output
 * pixels. The batch grows while texture and blend stay the same, and flush() sends it to SDL in
 * one call. Changing clip or viewport, or reading pixels, flushes first so that drawings keep
 * their order. A frame runs from beginFrame to endFrame, which also drops cached textures nobody
 * else holds.
 */
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Node.h"
#include "engine/Texture2D.h"
#include "engine/QuadRasterizer.h"

namespace {

// Every mode other than Additive falls to ordinary alpha blending.
SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Takes the fourth byte of each four-byte texel as its alpha, so the surface must be 32-bit with
// alpha last in memory. Rows are stepped by pitch, as they may be padded. The scan stops at the
// first texel below 255, and a surface with no texels counts as opaque.
bool isOpaque(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    bool opaque = true;
    for (int row = 0; row < surface->h && opaque; ++row) {
        const auto* texel = static_cast<const Uint8*>(surface->pixels) + row * surface->pitch;
        for (int column = 0; column < surface->w && opaque; ++column) opaque = texel[column * 4 + 3] == 255;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}

// Rectangles that do not meet give a zero size, not a negative one: 0..10 against 20..30 starts at
// 20 with width max(0, 10 - 20) = 0. A further intersection then stays empty too.
Rect intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

}  // namespace

// The result owns both the surface and the SDL renderer, and the caller owns the result. On
// failure whatever was already made is freed and null is returned.
Renderer* Renderer::createOffscreen(int pixelWidth, int pixelHeight) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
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
    // One design unit per pixel and no offset, so only the direction of y differs between the two
    // spaces.
    result->setViewport(Size(float(pixelWidth), float(pixelHeight)), 1, Vec2());
    return result;
}

// Falls back to SDL's software renderer when no accelerated one can be had. The null target marks
// a renderer that has a window to present to; unlike the off-screen case, no viewport is set here.
Renderer* Renderer::createForWindow(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "renderer: cannot create a renderer for the window: %s\n", SDL_GetError());
        return nullptr;
    }
    return new Renderer(renderer, nullptr);
}

// Asks SDL which kind it got, because a window may have ended up with the software fallback. If
// the query fails, info is not read and the renderer counts as accelerated.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer), target_(target) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Textures go before the renderer, because SDL frees a renderer's textures along with it and
// destroying them afterwards would touch freed memory. Each release gives back the reference
// textureFor took.
Renderer::~Renderer() {
    for (auto& [image, texture] : textures_) {
        SDL_DestroyTexture(texture);
        image->release();
    }
    SDL_DestroyRenderer(renderer_);
    // Only now may the surface go: until the line above, the software renderer was still bound to
    // it.
    if (target_) SDL_FreeSurface(target_);
    if (lastFrame_) SDL_FreeSurface(lastFrame_);
}

// Flushes before anything changes, so that waiting triangles are drawn under the old clip. The
// scale must not be zero, since applyClip divides by it to find the view.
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

// Starts from an empty clip stack, so a clip left pushed in the last frame cannot cut this one.
// The clear is either done here through SDL or only noted, for flush() to settle before the first
// drawing that goes through it.
void Renderer::beginFrame(Color4B clearColor) {
    clipStack_.clear();
    drawCalls_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The design area gets the clear colour; a letterbox around it stays black.
    SDL_Rect area{int(std::lround(pixelOffset_.x)), int(std::lround(pixelOffset_.y)),
                  int(std::lround(designSize_.width * scale_)), int(std::lround(designSize_.height * scale_))};
    // For example, a 480 x 320 design at scale 2 and offset (40, 0) in a 1040 x 640 output gives
    // the area 40, 0, 960, 640: its x is above 0, so there are bars to paint black.
    const bool letterboxed = area.x > 0 || area.y > 0 || area.x + area.w < getOutputWidth() ||
                             area.y + area.h < getOutputHeight();
    if (!drawsPastSdl() || letterboxed) backdrop_.forget();  // SDL clears and draws it
    if (drawsPastSdl() && !letterboxed) {
        // Waiting pays off when the first batch turns out to be a backdrop over the whole area:
        // flush() can then leave the fill out altogether.
        clearPending_ = true;
        clearColor_ = clearColor;
        clearArea_ = Rect(float(area.x), float(area.y), float(area.w), float(area.h));
        applyClip();
        return;
    }
    if (letterboxed) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // a plain fill, not a blend per pixel
    SDL_RenderFillRect(renderer_, &area);
    applyClip();
}

// The order matters: the batch must be drawn before the frame is copied, and the copy taken before
// presenting, after which a window's back buffer no longer holds reliable pixels.
void Renderer::endFrame() {
    flush();
    ++framesDrawn_;
    if (capturing_) {
        if (lastFrame_) SDL_FreeSurface(lastFrame_);
        lastFrame_ = copyOutput();
    }
    if (!target_) SDL_RenderPresent(renderer_);
    // purgeUnusedTextures spares the batch's texture; with the batch sent, the last one drawn must
    // be open to purging like the others.
    batchTexture_ = nullptr;
    purgeUnusedTextures();
}

// A null root still gives a complete frame, holding just the clear colour.
void Renderer::drawFrame(Node* root, Color4B clearColor) {
    beginFrame(clearColor);
    if (root) root->visit(*this, AffineTransform::identity());
    endFrame();
}

// Uploads an image on first use and finds it by address from then on. A failed upload returns null
// and is not remembered, so the next call tries again.
SDL_Texture* Renderer::textureFor(Texture2D* texture) {
    auto found = textures_.find(texture);
    if (found != textures_.end()) return found->second;
    // The software renderer copies an opaque image with one memory copy per row, and blends with its
    // fastest loops, only when the image has the target's pixel order (ARGB).
    SDL_Surface* argb =
        software_ ? SDL_ConvertSurfaceFormat(texture->getSurface(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // If the conversion failed, the image goes up in its own format, which is slower to draw but
    // still shows.
    SDL_Texture* uploaded = SDL_CreateTextureFromSurface(renderer_, argb ? argb : texture->getSurface());
    if (argb) SDL_FreeSurface(argb);
    if (!uploaded) {
        std::fprintf(stderr, "renderer: cannot upload '%s': %s\n", texture->getPath().c_str(), SDL_GetError());
        return nullptr;
    }
    // Smoothing costs the software renderer several times over; there it draws the nearest texel.
    SDL_SetTextureScaleMode(uploaded, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Holding a reference keeps the address from being reused by another image while SDL has it.
    texture->retain();
    textures_.emplace(texture, uploaded);
    // Scanned once per upload; flush() and copiesPlainly() merely look the answer up.
    if (isOpaque(texture->getSurface())) opaqueTextures_.insert(texture);
    return uploaded;
}

// A count of 1 means that the cache holds the last reference. The batch's texture is spared, as a
// later flush would still need it.
void Renderer::purgeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->first->getReferenceCount() == 1 && it->first != batchTexture_) {
            // Its address may come back as another picture's: a kept backdrop of it is no more.
            backdrop_.forget(it->first);
            rasterTextures_.erase(it->first);
            opaqueTextures_.erase(it->first);
            SDL_DestroyTexture(it->second);
            // May delete the image, so everything filed under its address has been dropped first.
            it->first->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Vertices are design points and indices count from the caller's first vertex. Untextured
// triangles always go to the batch. Reference drawing skips the view test, so triangles outside
// the view are passed on as well.
void Renderer::drawTriangles(Texture2D* texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                             int indexCount, BlendMode blend) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (!referenceDrawing_ && outsideView(&vertices[0].position, vertexCount, sizeof(RenderVertex))) return;
    if (texture && drawsPastSdl()) {
        rasterizeTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
        return;
    }
    batchTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
}

void Renderer::batchTriangles(Texture2D* texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                              int indexCount, BlendMode blend) {
    if (texture != batchTexture_ || blend != batchBlend_) {
        // Nothing waiting: no flush, which would settle a pending clear before the first drawing.
        if (!batchIndices_.empty()) flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
        batchOpaqueColors_ = true;
    }
    // Shifts the caller's indices past the vertices already waiting: after one quad of four, base
    // is 4 and the caller's index 3 becomes 7.
    int base = int(batchVertices_.size());
    float top = pixelOffset_.y + designSize_.height * scale_;
    for (int i = 0; i < vertexCount; ++i) {
        RenderVertex v = vertices[i];
        // A single vertex that is not fully opaque makes the whole batch blend.
        batchOpaqueColors_ = batchOpaqueColors_ && v.color.a == 255;
        // The same mapping as toPixels, so batched and turned quads land on the same pixels.
        v.position = Vec2(pixelOffset_.x + v.position.x * scale_, top - v.position.y * scale_);
        batchVertices_.push_back(v);
    }
    for (int i = 0; i < indexCount; ++i) batchIndices_.push_back(base + indices[i]);
}

// Corners run bottom left, bottom right, top right, top left. Four ways lead on from here: the
// rasterizer, one rotated SDL copy, a fan of triangles, or two batched triangles. The last is the
// way for untextured quads, for upright ones SDL copies cheaply, and for everything when the
// renderer is accelerated.
void Renderer::drawQuad(Texture2D* texture, const Vec2 corners[4], const Rect& texturePixels, Color4B color,
                        BlendMode blend, bool flipX, bool flipY) {
    if (color.a == 0) return;
    if (!referenceDrawing_ && outsideView(corners, 4, sizeof(Vec2))) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture) {
        float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
        u0 = texturePixels.minX() / w;
        u1 = texturePixels.maxX() / w;
        v0 = texturePixels.minY() / h;
        v1 = texturePixels.maxY() / h;
    }
    // A flip is carried by the order of the coordinates: 0.25..0.5 becomes 0.5..0.25, and the
    // rectangle passed on has width -0.25, which copyTurned reads back as a horizontal flip.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Texture rows run downwards, so the bottom corners take the bottom row (v1).
    RenderVertex quad[4] = {
        {corners[0], {u0, v1}, color},
        {corners[1], {u1, v1}, color},
        {corners[2], {u1, v0}, color},
        {corners[3], {u0, v0}, color},
    };
    // The left edge must be vertical and the bottom edge horizontal, within a hundredth of a
    // design unit to absorb rounding in the transform. A mirrored quad passes as well.
    bool upright = std::fabs(corners[0].x - corners[3].x) < 0.01f && std::fabs(corners[0].y - corners[1].y) < 0.01f;
    // Upright, untinted, opaque pictures stay with SDL even here: it copies them row by row, and
    // in the batch they can also serve as the backdrop that replaces a pending clear.
    if (texture && drawsPastSdl() && !(upright && copiesPlainly(texture, color, blend))) {
        rasterize(texture, corners, Rect(u0, v0, u1 - u0, v1 - v0), color, blend);
        return;
    }
    if (texture && software_ && !upright) {
        // Triangles are slow in the software renderer and it mistakes quarter-turned quads for
        // plain copies: turned rectangles go as rotated copies, anything else as a fan around the
        // centre, which it leaves alone.
        if (copyTurned(texture, corners, Rect(u0, v0, u1 - u0, v1 - v0), color, blend)) return;
        RenderVertex fan[5] = {quad[0], quad[1], quad[2], quad[3],
                               {(corners[0] + corners[2]) * 0.5f, {(u0 + u1) / 2, (v0 + v1) / 2}, color}};
        // One triangle for each edge, all meeting in vertex 4, the centre.
        static const int fanIndices[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        batchTriangles(texture, fan, 5, fanIndices, 12, blend);
        return;
    }
    // Split along the top-left to bottom-right diagonal: the software renderer recognises such
    // upright quads and copies them as rectangles, many times faster than filling triangles.
    static const int indices[6] = {3, 2, 1, 3, 1, 0};
    batchTriangles(texture, quad, 4, indices, 6, blend);
}

// True means nothing is left to draw, including when the texture could not be uploaded; false asks
// the caller to draw the quad as triangles.
bool Renderer::copyTurned(Texture2D* texture, const Vec2 corners[4], const Rect& uv, Color4B color, BlendMode blend) {
    Vec2 bottomLeft = toPixels(corners[0]), bottomRight = toPixels(corners[1]), topLeft = toPixels(corners[3]);
    Vec2 across = bottomRight - bottomLeft, up = topLeft - bottomLeft;
    float width = across.length(), height = up.length();
    if (width < 0.5f || height < 0.5f) return width >= 0 && height >= 0;  // too thin to show
    // Only true rectangles, not mirrored: a skewed or mirrored quad cannot be one rotated copy.
    if (std::fabs(across.dot(up)) > 0.01f * width * height || across.x * up.y - across.y * up.x > 0) return false;
    SDL_Texture* sdlTexture = textureFor(texture);
    if (!sdlTexture) return true;
    // This copy goes straight to SDL, so the batch that came earlier must be drawn first to stay
    // underneath.
    flush();
    float texWidth = float(texture->getPixelsWide()), texHeight = float(texture->getPixelsHigh());
    // SDL wants a positive source rectangle, so the smaller coordinate is its start: u from 0.5 to
    // 0.25 on a 64-pixel-wide texture gives x 16 and width 16, the direction being left to the
    // flip flags.
    SDL_Rect source{int(std::lround(std::min(uv.minX(), uv.maxX()) * texWidth)),
                    int(std::lround(std::min(uv.minY(), uv.maxY()) * texHeight)),
                    int(std::lround(std::fabs(uv.size.width) * texWidth)),
                    int(std::lround(std::fabs(uv.size.height) * texHeight))};
    // The bottom corners carry the larger v unless the picture is flipped upside down.
    int flip = (uv.size.width < 0 ? SDL_FLIP_HORIZONTAL : 0) | (uv.size.height < 0 ? SDL_FLIP_VERTICAL : 0);
    // The middle of a diagonal is the middle of the rectangle. SDL turns the upright destination
    // about its own centre, so both must share it. A bottom edge running straight down the screen,
    // across = (0, 10), gives 90 degrees.
    Vec2 centre = (bottomRight + topLeft) * 0.5f;
    SDL_FRect destination{centre.x - width / 2, centre.y - height / 2, width, height};
    double degrees = std::atan2(across.y, across.x) * 180.0 / M_PI;  // y down: clockwise on screen
    SDL_SetTextureColorMod(sdlTexture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(sdlTexture, color.a);
    SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
    SDL_RenderCopyExF(renderer_, sdlTexture, &source, &destination, degrees, nullptr, SDL_RendererFlip(flip));
    // The texture stays in the cache for later drawings, so this quad's tint must not be left on
    // it.
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    ++drawCalls_;
    return true;
}

// The cheap colour tests come first. textureFor must run before the look-up, because the upload is
// what files a texture as opaque.
bool Renderer::copiesPlainly(Texture2D* texture, Color4B color, BlendMode blend) {
    return blend == BlendMode::Alpha && color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255 &&
           textureFor(texture) && opaqueTextures_.count(texture) > 0;
}

// Turns y over and applies scale and offset: with a design height of 320, scale 2 and no offset,
// top is 640 and a point at y 10 lands on row 620.
Vec2 Renderer::toPixels(Vec2 designPoint) const {
    const float top = pixelOffset_.y + designSize_.height * scale_;
    return Vec2(pixelOffset_.x + designPoint.x * scale_, top - designPoint.y * scale_);
}

// Needs at least one point, as the first is read unasked. The stride is in bytes, so the same loop
// serves a plain array of points and positions embedded in vertices.
Renderer::Bounds Renderer::boundsOf(const Vec2* points, int count, size_t stride) {
    Bounds box{points->x, points->y, points->x, points->y};
    const auto* bytes = reinterpret_cast<const unsigned char*>(points);
    for (int i = 1; i < count; ++i) {
        const Vec2& p = *reinterpret_cast<const Vec2*>(bytes + size_t(i) * stride);
        box.minX = std::min(box.minX, p.x), box.maxX = std::max(box.maxX, p.x);
        box.minY = std::min(box.minY, p.y), box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

// Compares bounding boxes in design units. A turned quad may be kept although only its box reaches
// into the view; that costs time, not pixels. Touching the edge counts as inside.
bool Renderer::outsideView(const Vec2* points, int count, size_t stride) const {
    const Bounds box = boundsOf(points, count, stride);
    return box.maxX < view_.minX() || box.minX > view_.maxX() || box.maxY < view_.minY() || box.minY > view_.maxY();
}

void Renderer::drawSolidQuad(const Vec2 corners[4], Color4B color) {
    drawQuad(nullptr, corners, Rect(), color);
}

// Each corner is transformed by itself, so turning and skewing need no special case. The order is
// the one drawQuad expects, starting at the bottom left.
void Renderer::drawRect(Texture2D* texture, const Rect& texturePixels, const Rect& localRect,
                        const AffineTransform& toWorld, Color4B color, BlendMode blend, bool flipX, bool flipY) {
    Vec2 corners[4] = {toWorld.apply(Vec2(localRect.minX(), localRect.minY())),
                       toWorld.apply(Vec2(localRect.maxX(), localRect.minY())),
                       toWorld.apply(Vec2(localRect.maxX(), localRect.maxY())),
                       toWorld.apply(Vec2(localRect.minX(), localRect.maxY()))};
    drawQuad(texture, corners, texturePixels, color, blend, flipX, flipY);
}

void Renderer::drawTiledRect(Texture2D* texture, const Rect& texturePixels, const Rect& localRect,
                             const AffineTransform& toWorld, Color4B color) {
    float tileWidth = float(texture->getPixelsWide()), tileHeight = float(texture->getPixelsHigh());
    // Guards the divisions below and the loops, which rely on tiles of positive size to move
    // forward.
    if (tileWidth <= 0 || tileHeight <= 0 || texturePixels.size.width <= 0 || texturePixels.size.height <= 0) return;
    float pointsPerPixelX = localRect.size.width / texturePixels.size.width;
    float pointsPerPixelY = localRect.size.height / texturePixels.size.height;
    // Walk the texture-space rectangle tile by tile; each piece maps to its own part of the quad.
    for (float top = texturePixels.minY(); top < texturePixels.maxY();) {
        float rowInTile = std::fmod(top, tileHeight);
        // fmod keeps the sign of its first argument: -10 with tiles of 64 gives -10, which becomes
        // row 54, leaving 10 rows to the tile's edge.
        if (rowInTile < 0) rowInTile += tileHeight;
        float bottom = std::min(texturePixels.maxY(), top + (tileHeight - rowInTile));
        for (float left = texturePixels.minX(); left < texturePixels.maxX();) {
            float columnInTile = std::fmod(left, tileWidth);
            if (columnInTile < 0) columnInTile += tileWidth;
            float right = std::min(texturePixels.maxX(), left + (tileWidth - columnInTile));
            Rect source(columnInTile, rowInTile, right - left, bottom - top);
            // Texture rows run downwards: the top of the texture rectangle is the top of the quad.
            Rect piece(localRect.minX() + (left - texturePixels.minX()) * pointsPerPixelX,
                       localRect.maxY() - (bottom - texturePixels.minY()) * pointsPerPixelY,
                       (right - left) * pointsPerPixelX, (bottom - top) * pointsPerPixelY);
            drawRect(texture, source, piece, toWorld, color);
            left = right;
        }
        top = bottom;
    }
}

// Settles a pending clear, then sends the waiting triangles in one call and empties the batch.
// With nothing pending and nothing waiting it does nothing, so callers may use it freely.
void Renderer::flush() {
    if (clearPending_) {
        clearPending_ = false;
        // A backdrop is copied past SDL, with no clear: every pixel gets a texel. One SDL would
        // draw may be a hair off the pixel grid, which its copy rounds into one-pixel seams: the
        // clear goes first there, as everywhere else.
        if (batchCoversClearArea() && drawBackdrop()) {
            // The batch was the backdrop and is already on the surface; sending it again would
            // draw it twice.
            batchVertices_.clear();
            batchIndices_.clear();
            return;
        }
        const SDL_Rect area{int(clearArea_.minX()), int(clearArea_.minY()), int(clearArea_.size.width),
                            int(clearArea_.size.height)};
        // The clear must reach the whole area whatever clip is set; applyClip puts the clip back
        // afterwards.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &area);
        applyClip();
        backdrop_.forget();
    }
    if (batchIndices_.empty()) return;
    if (target_) {
        // Where SDL draws lies within its vertices (output pixels).
        SDL_Rect clip{0, 0, target_->w, target_->h};
        if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
        // Triangles are marked one at a time, so two small pictures in opposite corners do not
        // count as one area spanning the screen.
        for (size_t i = 0; i + 2 < batchIndices_.size(); i += 3) {
            const RenderVertex corners[3] = {batchVertices_[size_t(batchIndices_[i])],
                                             batchVertices_[size_t(batchIndices_[i + 1])],
                                             batchVertices_[size_t(batchIndices_[i + 2])]};
            markDrawn(&corners[0].position, 3, sizeof(RenderVertex), clip);
        }
    }
    SDL_Texture* texture = batchTexture_ ? textureFor(batchTexture_) : nullptr;
    // Nothing to blend when every texel and every colour is opaque (the floor, the whole screen):
    // a plain copy is several times cheaper for the software renderer.
    const bool opaque = batchBlend_ == BlendMode::Alpha && batchOpaqueColors_ &&
                        (!batchTexture_ || opaqueTextures_.count(batchTexture_) > 0);
    const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : sdlBlend(batchBlend_);
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    // A batch whose texture could not be uploaded is dropped: with a null texture SDL would fill
    // its triangles with plain colour.
    if (!batchTexture_ || texture) {
        constexpr int stride = int(sizeof(RenderVertex));
        const RenderVertex& first = batchVertices_.front();
        ++drawCalls_;
        // SDL reads positions, colours and texture coordinates out of the one vertex array,
        // stepping by the stride. The cast needs Color4B to have the layout of SDL_Color: four
        // bytes in the order r, g, b, a.
        SDL_RenderGeometryRaw(renderer_, texture, &first.position.x, stride,
                              reinterpret_cast<const SDL_Color*>(&first.color), stride, &first.texCoord.x, stride,
                              int(batchVertices_.size()), batchIndices_.data(), int(batchIndices_.size()),
                              int(sizeof(int)));
    }
    batchVertices_.clear();
    batchIndices_.clear();
}

// A nested clip can only narrow the one around it: 0..100 and then 50..200 leaves 50..100. What
// was drawn before is flushed under the old clip.
void Renderer::pushClip(const Rect& designRect) {
    flush();
    clipStack_.push_back(clipStack_.empty() ? designRect : intersection(clipStack_.back(), designRect));
    applyClip();
}

// Popping an empty stack is harmless and leaves the output unclipped.
void Renderer::popClip() {
    flush();
    if (!clipStack_.empty()) clipStack_.pop_back();
    applyClip();
}

// Keeps two things in step: SDL's clip rectangle in pixels and view_, the design-space box
// outsideView tests against. It must run after each change to the viewport or the clip stack.
void Renderer::applyClip() {
    // The whole output in design space, a pixel wider all round so that nothing half in is lost.
    const float top = pixelOffset_.y + designSize_.height * scale_;
    const float pixel = 1 / scale_;
    // At scale 2 a 960 x 640 output showing a 480 x 320 design gives a view starting at -0.5 and
    // 481 wide. Letterbox bars are part of it.
    view_ = Rect(-pixelOffset_.x / scale_ - pixel, (top - float(getOutputHeight())) / scale_ - pixel,
                 float(getOutputWidth()) / scale_ + 2 * pixel, float(getOutputHeight()) / scale_ + 2 * pixel);
    if (clipStack_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& clip = clipStack_.back();
    view_ = intersection(view_, Rect(clip.minX() - pixel, clip.minY() - pixel, clip.size.width + 2 * pixel,
                                     clip.size.height + 2 * pixel));
    // Edges are rounded, not sizes, so two clips that share an edge in design space meet without a
    // gap or an overlap. The larger design y gives the upper row.
    int x0 = int(std::lround(pixelOffset_.x + clip.minX() * scale_));
    int x1 = int(std::lround(pixelOffset_.x + clip.maxX() * scale_));
    int y0 = int(std::lround(top - clip.maxY() * scale_));
    int y1 = int(std::lround(top - clip.minY() * scale_));
    // An empty clip must still clip everything; SDL reads a 0-size rectangle as "no clipping".
    SDL_Rect rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    if (x1 <= x0 || y1 <= y0) rect = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// The caller frees the copy; null means that it could not be made or read. The flush brings in
// drawings that still wait in the batch.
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

// Counts pixels from the top left of the output. Outside it, or if SDL cannot read, the answer is
// transparent black.
Color4B Renderer::readPixel(int x, int y) {
    flush();
    Uint8 rgba[4] = {0, 0, 0, 0};
    SDL_Rect one{x, y, 1, 1};
    if (x < 0 || y < 0 || x >= getOutputWidth() || y >= getOutputHeight()) return {0, 0, 0, 0};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// Rounds down, since a pixel covers the points from its own coordinate up to the next: in a
// 10-pixel-high output at scale 1, y 0.5 becomes 9.5 and reads row 9, the lowest. At y 0 the row
// is 10, just outside.
Color4B Renderer::readDesignPixel(Vec2 p) {
    float top = pixelOffset_.y + designSize_.height * scale_;
    return readPixel(int(std::floor(pixelOffset_.x + p.x * scale_)), int(std::floor(top - p.y * scale_)));
}

// Prefers the frame endFrame kept while capturing, as a window's picture may be gone once
// presented; otherwise reads the output as it stands.
bool Renderer::saveScreenshot(const std::string& path) {
    SDL_Surface* image = lastFrame_ ? lastFrame_ : copyOutput();
    if (!image) {
        std::fprintf(stderr, "screenshot: cannot read the frame: %s\n", SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(image, path.c_str()) == 0;
    if (!saved) std::fprintf(stderr, "screenshot: cannot write '%s': %s\n", path.c_str(), SDL_GetError());
    // The kept frame still belongs to the renderer; only a copy made here is freed.
    if (image != lastFrame_) SDL_FreeSurface(image);
    return saved;
}
