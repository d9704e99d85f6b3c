#pragma once

#include <unordered_map>

#include "engine/OpaqueBounds.h"
#include "engine/SurfacePtr.h"

// Copies of a sheet's sprite frames, each frame's visible box on its own with its rows side by side,
// made once per box and kept. A turned sprite reads its texels across the rows: in a big sheet each
// row is a page of its own, in a copy the whole frame lies in a few.
class FrameTexels {
public:
    // The texels of box, one the sheet's OpaqueBounds keeps, from sheet (ARGB words, as the
    // rasterizer takes them); null if SDL cannot make the copy. The box is not empty.
    SDL_Surface* of(SDL_Surface* sheet, const OpaqueBounds::Box& box);

private:
    // By the box's address: OpaqueBounds keeps each box in place for as long as its texture.
    std::unordered_map<const OpaqueBounds::Box*, SurfacePtr> copies_;
};
