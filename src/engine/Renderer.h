#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Geometry.h"
#include "engine/KeptBackdrop.h"
#include "engine/RasterTexture.h"
#include "engine/SurfacePtr.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
class Node;
class Texture2D;

// One corner of a drawn triangle: a point in design space (y up), a texture coordinate (0..1, y down)
// and the colour the texel is multiplied with.
struct RenderVertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

enum class BlendMode { Alpha, Additive };

// Draws triangles in design space onto an SDL renderer: a window's renderer, or the software renderer
// drawing into an off-screen RGBA surface (headless: no display, no GPU). Consecutive triangles that
// share a texture and blend mode go to SDL in one call, so a batch of sprites from one atlas costs
// one draw.
class Renderer {
public:
    // Headless: a software renderer into an off-screen surface of the given pixel size.
    static Renderer* createOffscreen(int pixelWidth, int pixelHeight);
    // For a window: an accelerated renderer when there is one, else SDL's software fallback.
    static Renderer* createForWindow(SDL_Window* window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Maps the design area (designSize points, origin bottom-left) to the pixel rectangle starting at
    // pixelOffset (top-left, y down) with `scale` pixels per point. Whatever lies outside stays black.
    void setViewport(Size designSize, float scale, Vec2 pixelOffset);
    Size getDesignSize() const { return designSize_; }
    float getScale() const { return scale_; }
    int getOutputWidth() const;
    int getOutputHeight() const;

    void beginFrame(Color4B clearColor = {0, 0, 0, 255});
    // Flushes, and in a window shows the frame. When capturing is on, keeps a copy of the frame first.
    void endFrame();
    int getFramesDrawn() const { return framesDrawn_; }
    // Calls made to SDL in the current (or last) frame: consecutive triangles with one texture
    // and blend mode share a call.
    int getDrawCallCount() const { return drawCalls_; }
    // One whole frame: the tree under root in draw order.
    void drawFrame(Node* root, Color4B clearColor = {0, 0, 0, 255});

    // Triangles: every three indices make one. texture may be null for plain colour.
    void drawTriangles(Texture2D* texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend = BlendMode::Alpha);
    // A quad given by its four corners in the order bottom-left, bottom-right, top-right, top-left,
    // with the texture's pixel rectangle (y down) mapped onto it.
    void drawQuad(Texture2D* texture, const Vec2 corners[4], const Rect& texturePixels, Color4B color,
                  BlendMode blend = BlendMode::Alpha, bool flipX = false, bool flipY = false);
    void drawSolidQuad(const Vec2 corners[4], Color4B color);
    // A rectangle of node space (y up) through the node's transform; texture may be null.
    void drawRect(Texture2D* texture, const Rect& texturePixels, const Rect& localRect, const AffineTransform& toWorld,
                  Color4B color, BlendMode blend = BlendMode::Alpha, bool flipX = false, bool flipY = false);
    // A texture rectangle of any size over a repeated texture: the texture tiles across it.
    void drawTiledRect(Texture2D* texture, const Rect& texturePixels, const Rect& localRect,
                       const AffineTransform& toWorld, Color4B color);
    // Node colour and opacity as one vertex colour.
    static Color4B tint(Color3B color, uint8_t opacity) { return {color.r, color.g, color.b, opacity}; }

    // Clipping to design-space rectangles; nested clips intersect.
    void pushClip(const Rect& designRect);
    void popClip();

    // Keeps a copy of every finished frame, so the last frame drawn can be saved after the fact.
    void setCapturing(bool capturing) { capturing_ = capturing; }
    // Pixel read-back of the output, for tests and screenshots. x, y in pixels, y down.
    Color4B readPixel(int x, int y);
    // Pixel of the design-space point (y up).
    Color4B readDesignPixel(Vec2 designPoint);
    // Writes the last finished frame (or, if none was kept, the output as it is now) as PNG.
    bool saveScreenshot(const std::string& path);

    // The textures SDL holds for our images; those no one else references any more are dropped.
    void purgeUnusedTextures();

    // Reference drawing: SDL gets everything, off-screen quads included, and turns rotated sprites
    // itself. Off (the default), quads entirely outside the view are skipped and, headless, textured
    // quads are drawn straight into the target (all but opaque pictures drawn as they are, which SDL
    // copies row by row); screenshots of both agree within a small tolerance.
    void setReferenceDrawing(bool reference) { referenceDrawing_ = reference; }

private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* target);
    SDL_Texture* textureFor(Texture2D* texture);
    void flush();
    // Onto the batch waiting to go to SDL.
    void batchTriangles(Texture2D* texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                        int indexCount, BlendMode blend);
    // A textured rectangle turned by any angle, as one rotated copy (software renderer only).
    // False when the quad is no plain turned rectangle.
    bool copyTurned(Texture2D* texture, const Vec2 corners[4], const Rect& uv, Color4B color, BlendMode blend);
    // An opaque picture drawn as it is: SDL copies its rows, faster than any blend.
    bool copiesPlainly(Texture2D* texture, Color4B color, BlendMode blend);
    // Headless, textured drawing goes straight into the off-screen target, past SDL.
    bool drawsPastSdl() const { return software_ && target_ && !referenceDrawing_; }
    Vec2 toPixels(Vec2 designPoint) const;
    // Before drawing past SDL: what SDL has queued is drawn, the clip read, the texture held. What
    // the rasterizer keeps of the texture; null if it has no texels.
    RasterTexture* prepareToRasterize(Texture2D* texture, SDL_Rect& clip);
    // What the rasterizer keeps of the texture, made at the first call; null if it has no texels.
    RasterTexture* rasterTexture(Texture2D* texture);
    // The batch waiting, when it is the frame's backdrop: copied past SDL and kept (false: left to
    // SDL, as for anything but opaque pictures drawn as they are).
    bool drawBackdrop();
    // The box around the points (output pixels, stride bytes apart), cut by the clip, is drawn over
    // the backdrop.
    void markDrawn(const Vec2* pixels, int count, size_t stride, const SDL_Rect& clip);
    // Textured triangles straight into the target, their vertex colours blended across each.
    void rasterizeTriangles(Texture2D* texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                            int indexCount, BlendMode blend);
    // A quad straight into the target, only over the part of its picture with visible texels.
    void rasterize(Texture2D* texture, const Vec2 corners[4], const Rect& uv, Color4B color, BlendMode blend);
    // The box around count points, stride bytes apart.
    struct Bounds {
        float minX, minY, maxX, maxY;
    };
    static Bounds boundsOf(const Vec2* points, int count, size_t stride);
    // True when every point lies beyond one edge of the view (the output cut by the clip).
    bool outsideView(const Vec2* points, int count, size_t stride) const;
    void applyClip();
    SDL_Surface* copyOutput();
    // True when the batch waiting is opaque upright pictures (or colour) that cover the clear area.
    bool batchCoversClearArea() const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;  // off-screen surface when headless
    bool software_ = false;
    SDL_Surface* lastFrame_ = nullptr;
    bool capturing_ = false;
    int framesDrawn_ = 0;
    int drawCalls_ = 0;

    Size designSize_{800, 480};
    float scale_ = 1;
    Vec2 pixelOffset_;

    std::unordered_map<Texture2D*, SDL_Texture*> textures_;
    std::unordered_map<Texture2D*, RasterTexture> rasterTextures_;  // of the textures drawn past SDL
    std::unordered_set<Texture2D*> opaqueTextures_;               // uploaded, with no transparent texel
    std::vector<Rect> clipStack_;
    Rect view_;  // design space: what can show, the output cut by the clip
    bool referenceDrawing_ = false;

    // Headless, the frame's clear waits for its first drawing: when that covers the whole design
    // area opaquely (the battle floor), clearing first would only cost a pass over the target.
    bool clearPending_ = false;
    Color4B clearColor_;
    Rect clearArea_;  // output pixels
    KeptBackdrop backdrop_;
    std::vector<OpaqueCopy::Piece> backdropPieces_;

    // The batch waiting to go to SDL.
    Texture2D* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    bool batchOpaqueColors_ = true;  // every vertex colour of the batch at full alpha
    std::vector<RenderVertex> batchVertices_;  // in output pixels
    std::vector<int> batchIndices_;
};
