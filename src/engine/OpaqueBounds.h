#pragma once

#include <cstdint>
#include <unordered_map>

struct SDL_Surface;

// The smallest rectangle of a texture rectangle that holds all its visible texels, found once per
// rectangle and kept, and how far its visible texels reach along the diagonals (the corners it may
// cut: an octagon). Sprite frames carry transparent margins; a turned sprite need not walk them.
class OpaqueBounds {
public:
    struct Box {
        int x, y, width, height;  // texture pixels, y down; width 0: nothing visible
        // The least and most x + y and x - y of a visible texel (its top left corner).
        int sumLow = 0, sumHigh = 0, differenceLow = 0, differenceHigh = 0;
    };

    // surface is 32-bit RGBA; the rectangle is cut to the surface.
    const Box& of(SDL_Surface* surface, int x, int y, int width, int height);

private:
    std::unordered_map<uint64_t, Box> boxes_;
};
