#pragma once

#include <unordered_map>

#include "engine/OpaqueBounds.h"
#include "engine/TexelRuns.h"

// The runs of a sheet's sprite frames, each frame's visible box found once and kept.
class FrameRuns {
public:
    // The runs of box, one the sheet's OpaqueBounds keeps, in texels (the rasterizer's copy).
    const TexelRuns& of(SDL_Surface* texels, const OpaqueBounds::Box& box);

private:
    // By the box's address: OpaqueBounds keeps each box in place for as long as its texture.
    std::unordered_map<const OpaqueBounds::Box*, TexelRuns> runs_;
};
