#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

// Two drawings of one scene compared to the eye: the pixels of one with nothing like them (each
// channel within kChannelTolerance) within a pixel in the other, and with at least
// kPatchNeighbours such pixels around them. A picture drawn half a pixel away moves edges by a
// pixel and differs in single texels of thin lines; one lost, misplaced or turned wrong leaves a
// patch.
namespace picture_comparison {

constexpr int kPatchNeighbours = 3;
constexpr int kChannelTolerance = 40;

inline long unmatchedPatchPixels(SDL_Surface* a, SDL_Surface* b) {
    SDL_Surface* first = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* second = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    const int w = first->w, h = first->h;
    const auto pixel = [](SDL_Surface* s, int x, int y) {
        return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    };
    const auto alike = [](const uint8_t* p, const uint8_t* q) {
        return std::abs(p[0] - q[0]) <= kChannelTolerance && std::abs(p[1] - q[1]) <= kChannelTolerance &&
               std::abs(p[2] - q[2]) <= kChannelTolerance;
    };
    std::vector<bool> unmatched(size_t(w) * h, false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < w && ny < h && alike(pixel(first, x, y), pixel(second, nx, ny));
                }
            }
            unmatched[size_t(y) * w + x] = !near;
        }
    }
    long patched = 0;
    for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
            if (!unmatched[size_t(y) * w + x]) continue;
            int around = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) around += unmatched[size_t(y + dy) * w + x + dx] ? 1 : 0;
            if (around - 1 >= kPatchNeighbours) ++patched;
        }
    }
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    return patched;
}

// The same as a share of the picture's pixels.
inline double unmatchedPatchShare(SDL_Surface* a, SDL_Surface* b) {
    return double(unmatchedPatchPixels(a, b)) / (double(a->w) * a->h);
}

}  // namespace picture_comparison
