#pragma once

#include "engine/FrameRuns.h"
#include "engine/FrameTexels.h"
#include "engine/OpaqueBounds.h"
#include "engine/SurfacePtr.h"

// What the headless rasterizer keeps of one texture, kept and dropped together: one look-up a quad.
struct RasterTexture {
    SurfacePtr texels;   // premultiplied, in the target's pixel order; null if it could not be made
    OpaqueBounds bounds;  // the visible box of each frame rectangle drawn
    FrameTexels frames;   // turned frames, each on its own
    FrameRuns runs;       // upright frames' runs
};
