/*
 * Scans the alpha byte of the texels in a rectangle and stores the resulting extents in a map, so
 * a repeated request skips the pixels. The key holds the cut rectangle but not the surface, so one
 * instance must serve a single surface whose pixels stay unchanged.
 */
#include "engine/OpaqueBounds.h"

#include <SDL.h>

#include <algorithm>
#include <climits>

const OpaqueBounds::Box& OpaqueBounds::of(SDL_Surface* surface, int x, int y, int width, int height) {
    const int left = std::clamp(x, 0, surface->w), top = std::clamp(y, 0, surface->h);
    // The lower limit of left and top turns a negative size into an empty rectangle; x = -4 with
    // width 10 gives columns 0 to 6.
    const int right = std::clamp(x + width, left, surface->w), bottom = std::clamp(y + height, top, surface->h);
    // Atlases stay well under 65536 pixels a side.
    const uint64_t key = uint64_t(uint16_t(left)) << 48 | uint64_t(uint16_t(top)) << 32 |
                         uint64_t(uint16_t(right)) << 16 | uint64_t(uint16_t(bottom));
    auto found = boxes_.find(key);
    if (found != boxes_.end()) return found->second;
    // Starts inside out, so a scan that finds nothing leaves maxX below minX.
    int minX = right, minY = bottom, maxX = left - 1, maxY = top - 1;
    int sumLow = INT_MAX, sumHigh = INT_MIN, differenceLow = INT_MAX, differenceHigh = INT_MIN;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int row = top; row < bottom; ++row) {
        const auto* texel = static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch + left * 4;
        for (int column = left; column < right; ++column, texel += 4) {
            if (texel[3] == 0) continue;
            minX = std::min(minX, column), maxX = std::max(maxX, column);
            minY = std::min(minY, row), maxY = std::max(maxY, row);
            sumLow = std::min(sumLow, column + row), sumHigh = std::max(sumHigh, column + row);
            differenceLow = std::min(differenceLow, column - row), differenceHigh = std::max(differenceHigh, column - row);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const Box box = maxX < minX ? Box{left, top, 0, 0}
                                : Box{minX, minY, maxX - minX + 1, maxY - minY + 1, sumLow, sumHigh, differenceLow,
                                      differenceHigh};
    // References to map elements survive rehashing, so earlier results stay valid as boxes are
    // added.
    return boxes_.emplace(key, box).first->second;
}
