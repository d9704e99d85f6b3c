/*
 * Builds a box's runs on the first request and hands back the stored ones later.
 */
#include "engine/FrameRuns.h"

const TexelRuns& FrameRuns::of(SDL_Surface* texels, const OpaqueBounds::Box& box) {
    auto found = runs_.find(&box);
    if (found != runs_.end()) return found->second;
    return runs_.try_emplace(&box, texels, box.x, box.y, box.width, box.height).first->second;
}
