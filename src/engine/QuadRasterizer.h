#pragma once

#include "engine/Geometry.h"

struct SDL_Rect;
struct SDL_Surface;
class TexelRuns;

// Draws a texture rectangle mapped onto any parallelogram (upright, turned, mirrored, scaled), or a
// textured triangle, straight into a 32-bit ARGB surface: nearest texel, tinted by a colour, alpha-
// or additively blended, cut to a clip rectangle. SDL's software renderer builds a fresh rotated
// surface for every turned copy and goes through its generic blitters for tinted or faded ones;
// walking the covered pixels once costs a fraction of that.
class QuadRasterizer {
public:
    // Corners in target pixels (y down), and the texture columns and rows (texture pixels, y down)
    // at the quad's edges: uLeft on the bottomLeft-topLeft edge, vBottom on bottomLeft-bottomRight.
    // uLeft > uRight or vBottom < vTop mirrors the picture. texture is made by premultiplied().
    struct Quad {
        Vec2 bottomLeft, bottomRight, topLeft;
        float uLeft, uRight, vBottom, vTop;
    };

    // The texels the drawing takes, from a 32-bit image: ARGB words like the target's, each colour
    // already multiplied by its alpha, so that a blend does less per pixel. Null if SDL cannot
    // convert the image; the caller frees the surface.
    static SDL_Surface* premultiplied(SDL_Surface* image);

    // How far the visible texels of the rectangle a quad reads reach along the diagonals: the least
    // and most x + y and x - y of a visible texel (texture pixels, its top left corner).
    struct Diagonals {
        int sumLow, sumHigh, differenceLow, differenceHigh;
    };

    // runs, if given, are the texture's (of the rectangle the quad reads, or more): an upright quad
    // at the picture's own size then skips clear runs and copies full ones whole. diagonals, if
    // given, let a quad walked texel by texel leave out the corners of its rectangle where nothing
    // shows (the same pixels: those corners' texels are clear).
    static void draw(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texture, const Quad& quad, Color4B tint,
                     bool additive, const TexelRuns* runs = nullptr, const Diagonals* diagonals = nullptr);
    // A triangle: corners in target pixels, texels the texture points (texture pixels) at them,
    // colours the tints there, blended across the triangle when they differ.
    static void drawTriangle(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texture, const Vec2 corners[3],
                             const Vec2 texels[3], const Color4B colours[3], bool additive);
};
