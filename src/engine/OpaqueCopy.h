#pragma once

#include <cstddef>

struct RenderVertex;
struct SDL_Rect;
struct SDL_Surface;

// An opaque picture drawn untinted, upright and at its own size, copied into the target one memory copy
// per row. It lands on exactly the pixels, and takes exactly the texels, that SDL's software renderer
// gives the same quad: SDL truncates each float on its own, which no rounding rule of ours would match.
class OpaqueCopy {
public:
    // Target pixels and texture pixels (both y down); the two rectangles are the same size.
    struct Piece {
        int x, y, width, height;
        int sourceX, sourceY;
        bool operator==(const Piece&) const = default;
    };

    // The piece for a quad: corners in target pixels in the order bottom-left, bottom-right, top-right,
    // top-left, texture coordinates 0..1. False when SDL would not copy it as it is: tinted, not an
    // exact upright rectangle, mirrored, scaled, empty or reaching past the texture.
    static bool place(const RenderVertex quad[4], int textureWidth, int textureHeight, Piece& piece);

    // The pieces in order, cut by the clip and the target, from texels (ARGB words like the target's).
    static void copy(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* texels, const Piece* pieces,
                     size_t count);
};
