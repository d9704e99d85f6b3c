#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/SurfacePtr.h"

// Targets for the rasterizer's tests: pixels of many colours and alphas, the same each time, and
// the first place two drawings differ.
namespace raster_targets {

inline SurfacePtr noise(int width, int height) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < target->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
        for (int x = 0; x < target->w; ++x) row[x] = uint32_t(x * 2654435761u + y * 40503u);
    }
    return target;
}

// The index (y * width + x) of the first pixel where two targets of one size differ, -1 if none.
inline int firstDifference(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch + x * 4,
                            static_cast<uint8_t*>(b->pixels) + y * b->pitch + x * 4, 4) != 0) {
                return y * a->w + x;
            }
        }
    }
    return -1;
}

}  // namespace raster_targets
