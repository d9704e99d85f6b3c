#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/OpaqueBounds.h"

struct SDL_Surface;

// Copies of a sheet's sprite frames, each frame's visible box on its own with its rows side by side,
// made once per box and kept. A turned sprite reads its texels across the rows: in a big sheet each
// row is a page of its own, in a copy the whole frame lies in a few.
class FrameTexels {
public:
    // The box's texels from sheet (ARGB words, as the rasterizer takes them); null if SDL cannot
    // make the copy. The box lies inside the sheet and is not empty.
    SDL_Surface* of(SDL_Surface* sheet, const OpaqueBounds::Box& box);

private:
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const;
    };
    std::unordered_map<uint64_t, std::unique_ptr<SDL_Surface, FreeSurface>> copies_;
};
