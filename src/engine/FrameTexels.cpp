/*
 * Cuts a box out of its sheet on the first request and answers later ones from the stored copy.
 */
#include "engine/FrameTexels.h"

#include <SDL.h>

#include <cstring>

SDL_Surface* FrameTexels::of(SDL_Surface* sheet, const OpaqueBounds::Box& box) {
    auto found = copies_.find(&box);
    if (found != copies_.end()) return found->second.get();
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, box.width, box.height, 32, sheet->format->format);
    if (copy != nullptr) {
        if (SDL_MUSTLOCK(sheet)) SDL_LockSurface(sheet);
        for (int row = 0; row < box.height; ++row) {
            // Copied row by row, since the two pitches can differ.
            std::memcpy(static_cast<uint8_t*>(copy->pixels) + row * copy->pitch,
                        static_cast<const uint8_t*>(sheet->pixels) + (box.y + row) * sheet->pitch + box.x * 4,
                        size_t(box.width) * 4);
        }
        if (SDL_MUSTLOCK(sheet)) SDL_UnlockSurface(sheet);
    }
    // A null copy is stored too, so a failed one is not tried again.
    return copies_.emplace(&box, copy).first->second.get();
}
